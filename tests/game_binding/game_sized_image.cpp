// Makes a test program's image as large as the game's: zeros up to the highest offset the
// binding reads, and nothing of the game in them.
#include "host/game_1_5_97/constants.h"

[[gnu::used]] unsigned char gameSizedImage[game_1_5_97::rva::imageEnd];
