#!/usr/bin/env node
// Writes the flag and emoji rows of the Unicode name table
// (data/unicode/emoji_names.txt, compiled by tools/tablegen) from the
// Lithuanian data of Unicode CLDR: emoji short names from
// cldr-annotations-full and cldr-annotations-derived-full, territory names
// (flags) from cldr-localenames-full. Names are reduced to what
// Windows-1257 can write.
//
// Usage: node generate_kod.js <node_modules dir> <output file>

'use strict';
const fs = require('fs');
const path = require('path');

const TOTAL = 1568;  // rows 241 .. 1808 of the table

const modDir = process.argv[2] || path.join(__dirname, 'node_modules');
const outFile = process.argv[3] || path.join(__dirname, '..', '..', 'data', 'unicode', 'emoji_names.txt');

function load(rel) { return JSON.parse(fs.readFileSync(path.join(modDir, rel), 'utf8')); }
const annPkg = load('cldr-annotations-full/package.json');
const ann = load('cldr-annotations-full/annotations/lt/annotations.json').annotations.annotations;
const der = load('cldr-annotations-derived-full/annotationsDerived/lt/annotations.json')
  .annotationsDerived.annotations;
const territories = load('cldr-localenames-full/main/lt/territories.json')
  .main.lt.localeDisplayNames.territories;

// Windows-1257: code point -> byte, from the platform decoder.
const toCp1257 = new Map();
{
  const dec = new TextDecoder('windows-1257');
  for (let b = 0x20; b < 0x100; b++) {
    if (b === 0x7f) continue;
    const ch = dec.decode(Uint8Array.of(b));
    const cp = ch.codePointAt(0);
    if (cp === 0xfffd || (cp >= 0x80 && cp < 0xa0)) continue;  // unassigned bytes
    toCp1257.set(cp, b);
  }
}

// Characters outside the code page: typographic look-alikes first, then the
// base letter without its marks; anything else becomes a space.
const lookAlike = { 0x2010: '-', 0x2011: '-', 0x2012: '-', 0x2212: '-', 0x02bc: "'", 0x00a0: ' ' };
function encodeName(name) {
  const bytes = [];
  for (const ch of name) {
    let cp = ch.codePointAt(0);
    if (toCp1257.has(cp)) { bytes.push(toCp1257.get(cp)); continue; }
    if (lookAlike[cp] !== undefined) { bytes.push(lookAlike[cp].charCodeAt(0)); continue; }
    const base = ch.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    let done = false;
    if (base.length > 0 && base !== ch) {
      const enc = [...base].map((c) => toCp1257.get(c.codePointAt(0)));
      if (enc.every((b) => b !== undefined)) { bytes.push(...enc); done = true; }
    }
    if (!done) bytes.push(0x20);
  }
  // Commas would split a name into phrases; the names read as lists without them.
  const out = [];
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 0x2c) continue;
    if (bytes[i] === 0x20 && out.length && out[out.length - 1] === 0x20) continue;
    out.push(bytes[i]);
  }
  while (out.length && out[out.length - 1] === 0x20) out.pop();
  return out;
}

function tts(entry) { return entry && entry.tts && entry.tts[0]; }
function cps(s) { return [...s].map((c) => c.codePointAt(0)); }
function utf16(s) { const u = []; for (let i = 0; i < s.length; i++) u.push(s.charCodeAt(i)); return u; }

// Emoji whose default presentation is text take U+FE0F in their fully
// qualified form; keyboards send that form inside joiner sequences.
const emojiPresentationBmp = new Set([
  0x231a, 0x231b, 0x23e9, 0x23ea, 0x23eb, 0x23ec, 0x23f0, 0x23f3, 0x25fd, 0x25fe, 0x2614, 0x2615,
  0x267f, 0x2693, 0x26a1, 0x26aa, 0x26ab, 0x26bd, 0x26be, 0x26c4, 0x26c5, 0x26ce, 0x26d4, 0x26ea,
  0x26f2, 0x26f3, 0x26f5, 0x26fa, 0x26fd, 0x2705, 0x270a, 0x270b, 0x2728, 0x274c, 0x274e, 0x2753,
  0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27b0, 0x27bf, 0x2b1b, 0x2b1c, 0x2b50, 0x2b55]);
for (let c = 0x2648; c <= 0x2653; c++) emojiPresentationBmp.add(c);
const textDefaultAstral = new Set([0x1f3f3, 0x1f441, 0x1f5e8, 0x1f575, 0x1f3cc, 0x1f3cb, 0x1f321,
  0x1f324, 0x1f32b, 0x1f6e9, 0x1f5e1]);
function needsFe0f(cp) {
  if (cp === 0x200d || cp === 0xfe0f) return false;
  if (cp < 0x10000) return cp >= 0x2000 && !emojiPresentationBmp.has(cp);
  return textDefaultAstral.has(cp);
}
function fullyQualified(seq) {
  const parts = cps(seq);
  let s = '';
  for (const cp of parts) {
    s += String.fromCodePoint(cp);
    if (needsFe0f(cp)) s += '\uFE0F';
  }
  return s;
}

const rows = [];       // {seq, name, tier, order}
const seen = new Set();
let order = 0;
function add(seq, name, tier) {
  if (!name || seen.has(seq)) return;
  const bytes = encodeName(name);
  if (!bytes.length) return;
  const units = utf16(seq);
  if (units.length > 15) return;
  seen.add(seq);
  rows.push({ seq, units, bytes, tier, order: order++ });
}

const isSkin = (s) => /[\u{1F3FB}-\u{1F3FF}]/u.test(s) && [...s].length > 1;
const RI = (c) => c >= 0x1f1e6 && c <= 0x1f1ff;
function inRanges(cp, ranges) { return ranges.some(([a, b]) => cp >= a && cp <= b); }

// Tier 0: flags of countries and territories, and the three subdivision flags.
for (const [seq, e] of Object.entries(der)) {
  const c = cps(seq);
  if (c.length === 2 && RI(c[0]) && RI(c[1])) {
    const code = String.fromCharCode(0x41 + c[0] - 0x1f1e6, 0x41 + c[1] - 0x1f1e6);
    let name = territories[code];
    if (!name) { const t = tts(e) || ''; name = t.replace(/^[^:]*:\s*/, ''); }
    add(seq, name, 0);
  } else if (c[0] === 0x1f3f4 && c.length === 7) {
    add(seq, (tts(e) || '').replace(/^[^:]*:\s*/, ''), 0);
  }
}
// Tier 1: keycaps, in their minimal and fully qualified forms, and the ten key.
for (const [seq, e] of Object.entries(ann).concat(Object.entries(der))) {
  const c = cps(seq);
  if (c.length === 2 && c[1] === 0x20e3) {
    add(String.fromCodePoint(c[0], 0xfe0f, 0x20e3), tts(e), 1);
    add(seq, tts(e), 1);
  }
}
if (ann['\u{1F51F}']) add('\u{1F51F}', tts(ann['\u{1F51F}']), 1);
else if (der['\u{1F51F}']) add('\u{1F51F}', tts(der['\u{1F51F}']), 1);

// Tiers 2..: single emoji by kind, then joiner sequences.
const smileys = [[0x1f600, 0x1f64f], [0x1f910, 0x1f92f], [0x1f970, 0x1f97f], [0x1f9d0, 0x1f9d0],
  [0x263a, 0x263a], [0x2639, 0x2639], [0x1f47b, 0x1f480], [0x1f4a9, 0x1f4a9], [0x1f608, 0x1f608],
  [0x1f47f, 0x1f47f], [0x1f479, 0x1f47a], [0x1f916, 0x1f916], [0x1fae0, 0x1faef]];
const hands = [[0x1f446, 0x1f450], [0x270a, 0x270d], [0x261d, 0x261d], [0x1f590, 0x1f590],
  [0x1f595, 0x1f596], [0x1f918, 0x1f91f], [0x1f4aa, 0x1f4aa], [0x1f64c, 0x1f64f], [0x1f932, 0x1f932],
  [0x1faf0, 0x1faf8], [0x1f485, 0x1f485], [0x1f933, 0x1f933]];
const hearts = [[0x2764, 0x2764], [0x2763, 0x2763], [0x2665, 0x2665], [0x1f493, 0x1f49f],
  [0x1f5a4, 0x1f5a4], [0x1f90d, 0x1f90e], [0x1f9e1, 0x1f9e1], [0x1fa75, 0x1fa77], [0x1f48b, 0x1f48c]];
const people = [[0x1f466, 0x1f487], [0x1f9d1, 0x1f9df], [0x1f9b0, 0x1f9b9], [0x1f64b, 0x1f64e],
  [0x1f645, 0x1f647], [0x1f926, 0x1f926], [0x1f930, 0x1f93e], [0x1f9cd, 0x1f9cf], [0x1f440, 0x1f445],
  [0x1f9e0, 0x1f9e0], [0x1f9b4, 0x1f9b7], [0x1fac0, 0x1fac5], [0x1f574, 0x1f57a], [0x1f6b4, 0x1f6b6],
  [0x1f3c3, 0x1f3cc], [0x1f3fb, 0x1f3ff], [0x1f491, 0x1f492], [0x1f46a, 0x1f46f]];
const common = [[0x1f300, 0x1f5ff], [0x1f680, 0x1f6ff], [0x1f900, 0x1f9ff], [0x1fa70, 0x1faff],
  [0x2600, 0x27bf], [0x2b00, 0x2bff], [0x2300, 0x23ff], [0x203c, 0x203c], [0x2049, 0x2049],
  [0x2122, 0x2122], [0x2139, 0x2139], [0x2194, 0x21aa], [0x24c2, 0x24c2], [0x25aa, 0x25fe],
  [0x2934, 0x2935], [0x3030, 0x3030], [0x303d, 0x303d], [0x3297, 0x3299], [0x1f004, 0x1f251]];

const singles = Object.entries(ann).filter(([s]) => [...s].length === 1 && s.codePointAt(0) >= 0x2000);
const tierRanges = [smileys, hands, hearts, people];
tierRanges.forEach((ranges, i) => {
  for (const [s, e] of singles) if (inRanges(s.codePointAt(0), ranges)) add(s, tts(e), 2 + i);
});
// Joiner sequences without skin tones (people, families, animals ...).
const joiners = Object.entries(ann).concat(Object.entries(der))
  .filter(([s]) => s.includes('\u200D') && !isSkin(s));
for (const [s, e] of joiners) {
  const fq = fullyQualified(s);
  if (fq !== s) add(fq, tts(e), 6);
  add(s, tts(e), 6);
}
for (const [s, e] of singles) if (inRanges(s.codePointAt(0), common)) add(s, tts(e), 7);
// Other symbols with names (arrows, mathematical and currency signs).
for (const [s, e] of singles) if (s.codePointAt(0) >= 0x2100) add(s, tts(e), 8);

rows.sort((a, b) => a.tier - b.tier || a.order - b.order);
if (rows.length < TOTAL) throw new Error(`only ${rows.length} named sequences`);
let chosen = rows.slice(0, TOTAL);
// A sequence must come before every sequence that is a proper prefix of it:
// longer sequences first, otherwise the order of choice.
chosen.sort((a, b) => b.units.length - a.units.length || a.tier - b.tier || a.order - b.order);

// The names as the engine reads them, back in UTF-8 for the extract.
const fromCp1257 = new TextDecoder('windows-1257');
const lines = [
  '# Lithuanian names of flag and emoji sequences: rows 241-1808 of the Unicode',
  '# name table (textnorm/unicode.cpp), compiled by tools/tablegen.',
  '#',
  '# Extracted from Unicode CLDR ' + annPkg.cldrVersion + ' (npm packages cldr-annotations-full,',
  '# cldr-annotations-derived-full, cldr-localenames-full; locale lt) by',
  '# tools/cldr_kod/generate_kod.js, see tools/cldr_kod/README.md. Data:',
  '# Copyright (c) 2001-2026 Unicode, Inc., Unicode License v3 (see NOTICE).',
  '#',
  '# One row a line: the code points of the sequence in hexadecimal, a tab, and',
  '# the name as the engine reads it (commas dropped, letters outside',
  '# Windows-1257 replaced by their base letter). A sequence comes before every',
  '# sequence that is a proper prefix of it: longer sequences first.',
];
for (const r of chosen) {
  const points = cps(r.seq).map((c) => c.toString(16).toUpperCase()).join(' ');
  lines.push(`${points}\t${fromCp1257.decode(Uint8Array.from(r.bytes))}`);
}
fs.writeFileSync(outFile, lines.join('\n') + '\n');
const tiers = {};
for (const r of chosen) tiers[r.tier] = (tiers[r.tier] || 0) + 1;
console.log(`wrote ${chosen.length} rows to ${outFile}; per tier ${JSON.stringify(tiers)}; ` +
  `${rows.length - TOTAL} named sequences left out`);
