# The tree's folders, named once. The build adds the product's folders, the format check formats
# every C++ source under both lists, and the layering check places each product folder in its
# layer and fails on a folder with C++ sources that neither list names, so that a new folder is
# checked from its first file on. Included by the build and by those two scripts.

# The plug-in, its bottom layer first: host/ is the seam, the others its subsystems.
set(VEILORA_PRODUCT_FOLDERS host core config hud events papyrus)
# The simulated host and game, beside the plug-in: only the programs above it include them.
set(VEILORA_SIMULATION_FOLDERS sim)
# Above the plug-in: they may include anything of it.
set(VEILORA_PROGRAM_FOLDERS tools tests bench)
