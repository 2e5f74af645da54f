# The road: every start and respawn clears the ground (the bus continued from each point of the
# moon road finishes; a car built low starts raised), reversing stops at the tyre wall in view,
# and the low-fuel lamp goes out at a crash. Phone (2340 x 1080, 400 dpi, notch on the left)
# and tablet (2048 x 1536, 264 dpi).
foreach(part 0 1 2)
  add_test(NAME run.nolostwork.road.respawns.${part}
           COMMAND bash ${BB_NOLOSTWORK}/road_respawns.sh $<TARGET_FILE:boltbuggies>
                   ${CMAKE_CURRENT_BINARY_DIR}/road_respawns/${part} ${part} 3)
endforeach()
foreach(case reverse lamp_crash low_car)
  add_test(NAME run.nolostwork.road.${case}.phone
           COMMAND bash ${BB_NOLOSTWORK}/road_case.sh ${case} $<TARGET_FILE:boltbuggies>
                   $<TARGET_FILE:carsave> ${CMAKE_CURRENT_BINARY_DIR}/road_${case}/phone
                   2340x1080 400 88,0,2164,1080)
  add_test(NAME run.nolostwork.road.${case}.tablet
           COMMAND bash ${BB_NOLOSTWORK}/road_case.sh ${case} $<TARGET_FILE:boltbuggies>
                   $<TARGET_FILE:carsave> ${CMAKE_CURRENT_BINARY_DIR}/road_${case}/tablet
                   2048x1536 264)
endforeach()
