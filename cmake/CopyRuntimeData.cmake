# Copies the tracked data/ folder into the runtime folder (cmake -P).
#   -DSOURCE=<data folder> -DTARGET=<runtime folder>
# A file is copied when the runtime folder lacks it or when the tracked file is
# newer than the copy. A copy the trainer changed since (Kestro.ini after "Dont
# ask me again.") is newer than the tracked file and is kept: the user's
# settings survive a rebuild until the tracked file itself changes.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(rel IN LISTS files)
  get_filename_component(name "${rel}" NAME)
  if(name STREQUAL ".gitignore")
    continue()
  endif()
  set(src "${SOURCE}/${rel}")
  set(dst "${TARGET}/${rel}")
  set(copy FALSE)
  if(NOT EXISTS "${dst}")
    set(copy TRUE)
  else()
    file(TIMESTAMP "${src}" srcTime "%s" UTC)
    file(TIMESTAMP "${dst}" dstTime "%s" UTC)
    if(srcTime GREATER dstTime)
      set(copy TRUE)
    endif()
  endif()
  if(copy)
    get_filename_component(dir "${dst}" DIRECTORY)
    # file(COPY) keeps the tracked file's time, so an unchanged file is not
    # copied again.
    file(COPY "${src}" DESTINATION "${dir}")
  endif()
endforeach()
# Folders the trainer writes into.
file(MAKE_DIRECTORY "${TARGET}/Logs")
