# The scratch folder of a test run, and the check that the run left nothing behind.
#
#   cmake -DSCRATCH=<folder> -DTAG=<run tag> -DMODE=make  -P TestRunScratch.cmake
#   cmake -DSCRATCH=<folder> -DTAG=<run tag> -DMODE=check -P TestRunScratch.cmake
#
# Every test of the run has TMPDIR set to SCRATCH, "/tmp/<TAG>" (its temporary folders go
# there; the copies of the program that tests start carry TAG in their names, and so does
# what those copies make in the memory folders). "make" empties and
# makes the folder before the first test; "check", after the last, lists what is still
# in the folder and what carries the tag in the memory and temporary folders, removes it
# and fails when there was any. Only names with this build's tag are looked at, so what
# other programs and other builds' tests on the machine make is left alone. Both first
# unmount what is still mounted in the folder (a killed test's FUSE mount, say), so that
# one run's leftovers never stop the next run from starting.
if(NOT SCRATCH OR NOT TAG OR NOT MODE)
  message(FATAL_ERROR "SCRATCH, TAG and MODE are needed")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/TestRunMounts.cmake)

# A test that was killed, or whose unmount met a busy mount, can leave a file system
# mounted in its folder (a FUSE mount whose server has gone answers nothing but "not
# connected"). Such a mount stops the folder's removal, so it is detached first, lazily,
# as its server may be gone; what is listed is what was mounted. Nothing is removed while
# anything is still mounted below the folder: the removal would go into that file system.
function(take_down_mounts folder out)
  mounts_below("${folder}" mounted)
  foreach(point IN LISTS mounted)
    execute_process(COMMAND umount -l "${point}" OUTPUT_QUIET ERROR_QUIET)
  endforeach()
  mounts_below("${folder}" still)
  if(still)
    string(REPLACE ";" "\n  " listing "${still}")
    message(FATAL_ERROR "Still mounted in ${folder}, nothing removed:\n  ${listing}")
  endif()
  set(${out} "${mounted}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "make")
  if(EXISTS "${SCRATCH}")
    take_down_mounts("${SCRATCH}" mounted)
    if(mounted)
      message(STATUS "Left mounted by an interrupted run, unmounted: ${mounted}")
    endif()
    file(GLOB earlier LIST_DIRECTORIES true "${SCRATCH}/*" "${SCRATCH}/.*")
    if(earlier)
      message(STATUS "Left by an interrupted run, removed: ${earlier}")
    endif()
    file(REMOVE_RECURSE "${SCRATCH}")
  endif()
  # Open to every user as /tmp is (tests run programs as other users, which make their
  # temporary files there too), and made in one step that fails on anything already at
  # the name: a link or a folder put there by someone else is never taken or changed.
  execute_process(COMMAND mkdir -m 1777 "${SCRATCH}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${SCRATCH} cannot be made: something else is at that name")
  endif()
  return()
endif()

if(NOT MODE STREQUAL "check")
  message(FATAL_ERROR "MODE is make or check, not ${MODE}")
endif()

set(left)
take_down_mounts("${SCRATCH}" mounted)
foreach(point IN LISTS mounted)
  list(APPEND left "${point} (mounted)")
endforeach()
file(GLOB inScratch LIST_DIRECTORIES true "${SCRATCH}/*" "${SCRATCH}/.*")
list(APPEND left ${inScratch})
# Qt's runtime folder of the user running the tests, which Qt makes in TMPDIR for every
# test program started without XDG_RUNTIME_DIR (as root started by sudo has none): the
# run's, not a test's; it goes with the folder.
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
list(REMOVE_ITEM left "${SCRATCH}/runtime-${user}")

# The program's private folders (root's in memory, another user's in the user's runtime
# folder or /tmp) and the memory and temporary folders themselves.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(places /run /dev/shm /tmp /run/fennick-${uid} /dev/shm/fennick-${uid} /tmp/fennick-${uid}
  /run/fennick-${uid}-tmp /dev/shm/fennick-${uid}-tmp /tmp/fennick-${uid}-tmp)
if(DEFINED ENV{XDG_RUNTIME_DIR})
  list(APPEND places "$ENV{XDG_RUNTIME_DIR}" "$ENV{XDG_RUNTIME_DIR}/fennick-${uid}")
endif()
foreach(place IN LISTS places)
  if(IS_DIRECTORY "${place}" AND NOT IS_SYMLINK "${place}")
    file(GLOB tagged LIST_DIRECTORIES true "${place}/*${TAG}*")
    list(APPEND left ${tagged})
  endif()
endforeach()
list(REMOVE_ITEM left "${SCRATCH}")
list(REMOVE_DUPLICATES left)

if(left)
  string(REPLACE ";" "\n  " listing "${left}")
  foreach(entry IN LISTS left)
    file(REMOVE_RECURSE "${entry}")
  endforeach()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
if(left)
  message(FATAL_ERROR "The tests left behind (now removed):\n  ${listing}")
endif()
message(STATUS "The tests left nothing behind")
