// The library's public declarations: every header of libTovmir_interface
// the tool uses is included here and nowhere else, and the tool calls only
// what the library exports.
#pragma once

#include "base/phonemes.h"           // fv2id, id2fv, kPhonemeCount, kPauseId
#include "base/status.h"             // tovmirStatusMessage, tovmirVersion
#include "engine/Tovmir_interface.h" // initOKSA, unloadLibraries, synthesizeStreaming, event
#include "engine/analysis.h"         // tovmirAnalyze
#include "accent/accent.h"           // initKircOKSA
#include "textnorm/textnorm.h"       // initTextNorm, unloadTextNormalization
#include "transcription/transkr.h"   // initTranscrOKSA
// The voice loaders, one by one, for `info`: initFaktoriai, initUnitSel,
// initRateChange (with DB_LENTELIU_TALPA), atlaisvinti_atminti_ir_inicializuoti.
#include "ratechange/RateChange.h"
#include "unitsel/durations.h"
#include "unitsel/unit_database.h"
