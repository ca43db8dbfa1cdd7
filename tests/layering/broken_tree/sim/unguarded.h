// A header of the simulated game without its guard.
#pragma once
