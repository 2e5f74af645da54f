# The garage: taps that move nothing, drops on the cell they lie in, a save at every way out
# just after a drop, a part held when the app goes, and a car at the part limit.
foreach(device phone tablet)
  if(device STREQUAL phone)
    set(screen 2340x1080)
    set(dpi 400)
    set(safe 88,0,2164,1080)
  else()
    set(screen 2048x1536)
    set(dpi 264)
    set(safe 0,0,2048,1536)
  endif()
  foreach(case taps drops full leave_back leave_finish leave_quit leave_background held_quit
               held_background)
    add_test(NAME run.nolostwork.garage.${case}.${device}
             COMMAND bash ${BB_NOLOSTWORK}/garage_check.sh ${case} $<TARGET_FILE:boltbuggies>
                     $<TARGET_FILE:carsave> ${CMAKE_CURRENT_BINARY_DIR}/garage/${case}/${device}
                     ${screen} ${dpi} ${safe} ${device})
  endforeach()
endforeach()
