# The games service's identifiers of the achievements and the leaderboard: opaque 16-character
# values that the service's console assigns. Set them for a release build, for example
#   cmake --preset release -DARMWRESTLE_ID_LEADERBOARD_HIGH_SCORE=...
# The defaults are the local games service's own. GPGSIds.h checks each one's length.
set(ARMWRESTLE_GAMES_SERVICE_IDS
    ACHIEVEMENT_NOVICE CgkIM0XvqZjxTW3x
    ACHIEVEMENT_EXPERT CgkIvboSRt5Mh3dA
    ACHIEVEMENT_MASTER CgkIwVtRMflhbmua
    ACHIEVEMENT_BREAK_THE_LIMITS CgkIptt0Azn0DNRU
    ACHIEVEMENT_BREAK_MORE_LIMITS CgkIQxA71p2Td8VK
    ACHIEVEMENT_YOU_ARE_A_MACHINE CgkIqxryo1nIj7BR
    ACHIEVEMENT_TRANSCENDENTAL_POWER_PROVED CgkId03Q2ybv097S
    LEADERBOARD_HIGH_SCORE CgkIHzxgQA6TCvY4
    ACHIEVEMENT_HOARDER_OBSOLETE CgkIdhKMlRdZQ9Qs
    ACHIEVEMENT_TIPPLER_OBSOLETE CgkITXUuSnH6av1I)

# Every layer that includes GPGSIds.h sits on the scripts library, so the values go with it.
function(armwrestle_games_service_ids target)
    set(ids ${ARMWRESTLE_GAMES_SERVICE_IDS})
    while(ids)
        list(POP_FRONT ids name default)
        set(ARMWRESTLE_ID_${name} "${default}" CACHE STRING "Games-service identifier ${name}")
        target_compile_definitions(${target} PUBLIC
            ARMWRESTLE_ID_${name}="${ARMWRESTLE_ID_${name}}")
    endwhile()
endfunction()
