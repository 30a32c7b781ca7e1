# cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<src> -DTS_DIR=<folder> -P UpdateTranslations.cmake
# Extracts every marked text below SOURCE_DIR into the pexora_*.ts files of
# TS_DIR. Translations are kept; entries whose text is gone are dropped and
# no source locations are written, so a change of code alone leaves the
# files as they are. lupdate keeps each file's language field. The build's
# update_translations target runs this on resources/i18n, and the translation
# test runs it on copies, so both see the same extraction.
foreach(var LUPDATE SOURCE_DIR TS_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "UpdateTranslations.cmake: ${var} is not set")
  endif()
endforeach()

file(GLOB ts_files ${TS_DIR}/pexora_*.ts)
if(NOT ts_files)
  message(FATAL_ERROR "UpdateTranslations.cmake: no pexora_*.ts in ${TS_DIR}")
endif()
list(SORT ts_files)

execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -no-ui-lines ${SOURCE_DIR} -ts ${ts_files}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
