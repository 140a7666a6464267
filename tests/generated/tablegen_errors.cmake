# tablegen rejects broken rows with their file and line: each case is a
# table, the line at fault and the message expected.
#   cmake -DTABLEGEN=<program> -DWORK=<scratch dir> -P tablegen_errors.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(cases
  "names|1F600\tsmaile\n1F600 200D 2640\tmergaite\n|2|begins with the one of line 1"
  "names|1F600\tsmaile\n1F600\tkita\n|2|begins with the one of line 1"
  "names|# c\n1F600\tsu, kableliu\n|2|a comma would split"
  "names|1F600\tα\n|1|U+03B1 has no Windows-1257 code"
  "names|D800\tpusė\n|1|is not a code point"
  "names|1F600 smaile\n|1|expected code points, a tab"
  "names|1F3F4 E0067 E0062 E0065 E006E E0067 E007F 1F600\tper ilga\n|1|more than 15 UTF-16"
  "words|žodis\nžodis\n|2|listed twice"
  "records|NE _ 1\nNE 0\n|2|the row has 2 fields, the first 3"
  "forms|VIENAS VIENO\nDU\n|2|the row has 1 forms, the first 2"
  "phrases|iš po\niš  už\n|2|single spaces"
  "phrases|po\npo\n|2|listed twice"
  "constants|kWord\tŽODIS\n9x\tA\n|2|not a C++ name"
  "constants|kWord\t ŽODIS\n|1|write it between double quotes"
  "conversions|0105\tą\t-\n0105 0301\tą\t-\n|2|begins with the one of line 1"
  "conversions|0105\tą\n|1|expected code points, the replacement and the description"
  "bytenames|41\tA\tĄ~\n30\t0\tNU`LIS\n|2|increasing order"
  "bytenames|41\tB\tB\n|1|is not the character of byte 41"
  "bytenames|C0\t-\tĄ~\n|1|has a character")
set(n 0)
set(failed "")
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 kind)
  list(GET c 1 text)
  list(GET c 2 line)
  list(GET c 3 message)
  math(EXPR n "${n} + 1")
  file(WRITE ${WORK}/case${n}.txt "${text}")
  execute_process(COMMAND ${TABLEGEN} ${kind} ${WORK}/case${n}.txt ${WORK}/out${n}.inc case
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "case${n}.txt:${line}: error: " at_line)
  string(FIND "${err}" "${message}" at_message)
  if(NOT rc EQUAL 1 OR at_line LESS 0 OR at_message LESS 0 OR EXISTS ${WORK}/out${n}.inc)
    string(APPEND failed "case ${n} (${message}): exit ${rc}: ${err}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
