/* Places the image's section after every other, so that the program's own code and data lie
   below the game's lowest offset. Added to the linker's default script. */
SECTIONS
{
  .image BLOCK(__section_alignment__) :
  {
    *(.image)
  }
}
INSERT AFTER .reloc;
