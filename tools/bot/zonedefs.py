"""Game states, results, object types and map codes the zone bot meets."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))

# Game states and zone results the bot meets.
STATE_MENU, STATE_PLAY, STATE_OVER, STATE_SELECT, STATE_TITLE = 0, 1, 7, 8, 12
STATE_CREDITS, STATE_WIN = 14, 17  # the credits and the ending
RESULT_MISSION_MET = 23  # a bonus zone's exit passed with its objective met
RESULT_NAMES = {14: "game over", 19: "out of time", 20: "too few survivors", 22: "score missed"}

# Object types of the trace's "inview" list.
OBJ_BULLET, OBJ_TURRET, OBJ_SWITCH, OBJ_CAPSULE = 1, 14, 21, 22
OBJ_PATH_ENEMY, OBJ_HOMING_MINE, OBJ_HIDDEN, OBJ_HOMING_BULLET = 37, 62, 95, 102
OBJ_SCROLL_STOP, OBJ_GAUGE, OBJ_SECRET, OBJ_POD = 82, 56, 76, 78
PICKUP_TYPES = (OBJ_CAPSULE, OBJ_HIDDEN, OBJ_GAUGE, OBJ_SECRET)

# Map object codes the planner reads.
CODE_CAPSULE, CODE_EXIT, CODE_START, CODE_SWITCH, CODE_SCROLL_STOP = 3, 4, 8, 2, 34

# The zone-complete screen's buttons.
COMPLETE_CONTINUE, COMPLETE_ZONE_SELECT = 29, 91

ROWS, COLUMNS, STRIDE = 600, 64, 384
EMPTY, SOLID, BREAKABLE = 0, 1, 2
