# The driver in front: the garage with bodies dropped over the driver, on a phone and on a
# tablet, whose face and screws must still show in front of them (look at the shots).
add_executable(order_seen ${BB_NOLOSTWORK}/order_seen.cpp)
target_link_libraries(order_seen PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
foreach(device phone tablet)
  add_test(NAME run.nolostwork.order.driver_front.${device}
           COMMAND bash ${BB_NOLOSTWORK}/order_driver_front.sh $<TARGET_FILE:boltbuggies>
                   $<TARGET_FILE:order_seen> ${CMAKE_CURRENT_BINARY_DIR}/order_driver_front_${device}
                   ${device})
endforeach()
