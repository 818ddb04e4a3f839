#include "match3/viewcontroller/levels/VCEpisodes.h"
