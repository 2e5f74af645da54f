# The car selection's reset popup: a tap and a hold let go at 1.9 s keep a built car, a 2 s hold
# starts it again; a screenshot of the hold half way. Phone and tablet.
add_test(NAME run.nolostwork.menus.reset_hold.phone
         COMMAND bash ${BB_NOLOSTWORK}/menus_reset_hold.sh $<TARGET_FILE:boltbuggies>
                 $<TARGET_FILE:carsave> ${CMAKE_CURRENT_BINARY_DIR}/menus_reset_hold/phone
                 2340x1080 400 1480,780 971,314 88,0,2164,1080)
add_test(NAME run.nolostwork.menus.reset_hold.tablet
         COMMAND bash ${BB_NOLOSTWORK}/menus_reset_hold.sh $<TARGET_FILE:boltbuggies>
                 $<TARGET_FILE:carsave> ${CMAKE_CURRENT_BINARY_DIR}/menus_reset_hold/tablet
                 2048x1536 264 1454,1091 802,515)
