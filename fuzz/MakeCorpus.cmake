# Builds the seed corpus of the fuzz targets from the shipped content:
#   cmake -DSOURCE=<source tree> -DOUT=<corpus folder> -DGROUNDBREAK=<game binary> -P MakeCorpus.cmake
# content/: every scene, template and level file of at most 16 KiB (the big ones make each run
# slow); driver/: one protocol line per file; settings/: a store the game itself wrote.

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/content" "${OUT}/driver" "${OUT}/settings")

file(GLOB files "${SOURCE}/content/scenes/*.json" "${SOURCE}/content/prefabs/*.json" "${SOURCE}/content/levels/*.json")
foreach(f IN LISTS files)
    file(SIZE "${f}" size)
    if(size LESS_EQUAL 16384)
        file(COPY "${f}" DESTINATION "${OUT}/content")
    endif()
endforeach()

file(STRINGS "${SOURCE}/fuzz/driver-lines.txt" lines)
set(n 0)
foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    file(WRITE "${OUT}/driver/line${n}" "${line}")
endforeach()

# Inputs that work in a loaded scene: the first byte picks the scene, the rest pick objects,
# fields, methods and values (any bytes do).
foreach(scene RANGE 0 5)
    file(WRITE "${OUT}/driver/scene${scene}" "${scene}AbCdEfGhIjKlMnOpQrStUvWxYz0123456789aBcDeFgHiJkLmNoP")
endforeach()

set(data "${OUT}/settings-data")
file(MAKE_DIRECTORY "${data}")
execute_process(COMMAND "${GROUNDBREAK}" drive --data-dir "${data}"
                INPUT_FILE "${SOURCE}/fuzz/settings-writes.txt" OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
if(NOT EXISTS "${data}/settings.db")
    message(FATAL_ERROR "the game wrote no settings file (drive exited with ${result})")
endif()
file(COPY_FILE "${data}/settings.db" "${OUT}/settings/store.db")
file(REMOVE_RECURSE "${data}")
