# Plays one level's route on one seed:
#   cmake -DPLAYTEST=<program> -DROUTES=<folder of levelN.txt> -DLEVEL=N -DSEED=S -P play_route.cmake
# The route is looked for when the test runs, so a route written after the build was configured
# is played at once; a missing one fails with the command that writes it.
set(route ${ROUTES}/level${LEVEL}.txt)
if(NOT EXISTS ${route})
  message(FATAL_ERROR "level ${LEVEL} has no route: tests/routes/level${LEVEL}.txt is missing. "
                      "The route finder writes it, in a few minutes:\n"
                      "  build/routefinder --level ${LEVEL} --out tests/routes/level${LEVEL}.txt")
endif()
execute_process(COMMAND ${PLAYTEST} --seed ${SEED} --level ${LEVEL} ${route}
  RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}'s route failed on seed ${SEED} (see above)")
endif()
