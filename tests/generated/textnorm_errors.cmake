# The text-normalization generator rejects broken tables with their file and
# line: each case adds one line to a copy of the tables and names the message
# expected for that line; nothing may be written then.
#   cmake -DPYTHON=<python3> -DSOURCE=<data/textnorm> -DWORK=<scratch dir> -P textnorm_errors.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB tables ${SOURCE}/*.tsv ${SOURCE}/*.txt ${SOURCE}/rules.in)
set(long_abbreviation "")
foreach(i RANGE 63)
  string(APPEND long_abbreviation "x")
endforeach()
set(cases
  "nouns.tsv|metras\tmetr\tas|is listed twice"
  "nouns.tsv|pėda\tpėd\tą|no paradigm \"ą\""
  "nouns.tsv|kilovatai\tkilovat\tas|make \"kilovatas\", not \"kilovatai\""
  "nouns.tsv|adatėlė\tadatėl\tė|leaves a form open"
  "nouns.tsv|metras2|expected 3 to 4 non-empty fields"
  "units.tsv|mi\t{mylia}|no noun \"mylia\""
  "units.tsv|km\t{kilometras}|\"km\" is listed twice"
  "units.tsv|pėd\t{pėda|a declined word is written in braces"
  "digit_words.tsv|1\tn\tA B C D E|must be one of: m, f"
  "digit_words.tsv|1\tm\tA B C D|five case forms"
  "abbreviations.tsv|a@b.\tkažkas|holds no '@'"
  "abbreviations.tsv|αβ.\tgraikiškai|U+03B1 has no Windows-1257 code"
  "abbreviations.tsv|${long_abbreviation}\tilgas|longer than 63 bytes"
  "web_prefixes.tsv|ftp://\t vė |begins or ends with a space"
  "web_prefixes.tsv|ww.\t\" ww. \"|holds it again"
  "roman.tsv|XIIII\tketuriolikt\tyes|greater than the one before"
  "world_wars.tsv|XXX\tpasaulinis\tasis|no numeral \"XXX\""
  "rules.in|Replace:\${NOPE}@@|no placeholder"
  "rules.in|ReplaceWithFile:extra.txt@@|no table makes the list extra.txt")
set(n 0)
set(failed "")
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 table)
  list(GET c 1 line)
  list(GET c 2 message)
  math(EXPR n "${n} + 1")
  set(dir ${WORK}/case${n})
  file(COPY ${tables} DESTINATION ${dir})
  file(APPEND ${dir}/${table} "${line}\n")
  file(READ ${dir}/${table} text)
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends at)
  execute_process(COMMAND ${PYTHON} ${SOURCE}/generate.py --source ${dir} ${WORK}/out${n}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${table}:${at}: error: " at_line)
  string(FIND "${err}" "${message}" at_message)
  if(NOT rc EQUAL 1 OR at_line LESS 0 OR at_message LESS 0 OR EXISTS ${WORK}/out${n})
    string(APPEND failed "case ${n} (${table}: ${message}): exit ${rc}: ${err}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
