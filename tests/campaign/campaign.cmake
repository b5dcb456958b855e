# Writes the campaign's script from the levels' routes and the taps between them, plays it on a
# fresh data folder, and reads the stars that the progress box holds at the end: three a level.
#   cmake -DPLAYTEST=<program> -DROUTES=<folder of levelN.txt> -DLEVELS=<1,2,...>
#         -DWORK=<folder> -P campaign.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(script "${WORK}/campaign.playtest")

# Launch, the loading card, the title with its other-games overlay, PLAY, then level 1's tile.
file(WRITE ${script} [[
until scene "sceneSplash"
until overlay "sceneOtherGames"
until changing false
tap 830 70
until overlay null
until changing false
tap 480 500
until scene "sceneLevelSelect"
until changing false
tap 310 270
]])
string(REPLACE "," ";" LEVELS "${LEVELS}")
list(LENGTH LEVELS count)
math(EXPR want "3 * ${count}")
foreach(level ${LEVELS})
  if(NOT EXISTS ${ROUTES}/level${level}.txt)
    message(FATAL_ERROR "level ${level} has no route, so the campaign cannot be played: the "
                        "tests route_level${level}_seed* name the command that writes it")
  endif()
  file(READ ${ROUTES}/level${level}.txt route)
  # Each level ends on the finish overlay, whose next button leads on (after the last level,
  # back to the grid).
  file(APPEND ${script} "until run.level ${level}\n${route}until changing false\ntap 600 520\n")
endforeach()
file(APPEND ${script} "until scene \"sceneLevelSelect\"\nuntil changing false\n")

execute_process(COMMAND ${PLAYTEST} --data ${WORK}/data ${script}
  OUTPUT_QUIET RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the campaign's script failed (see above)")
endif()

file(READ ${WORK}/data/qellm_levels.json progress)
string(JSON count LENGTH "${progress}" starsOnLevel)
set(total 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON stars GET "${progress}" starsOnLevel ${i})
  math(EXPR total "${total} + ${stars}")
endforeach()
if(NOT total EQUAL want)
  message(FATAL_ERROR "the progress box holds ${total} stars, not ${want}: ${progress}")
endif()
message(STATUS "${want} stars saved")
