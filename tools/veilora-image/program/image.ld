/* Lays the game's three sections out as the game's executable has them, after every section of
   the program's own: its code up to RVA 0x01350000, its read-only data up to 0x01E10000, and its
   writable data up to 0x02EC6000. A variant gives VEILORA_CODE_END (read-only data from there on)
   or VEILORA_DATA_END to the linker. Added to the linker's default script. */
SECTIONS
{
  __game_code = ALIGN(__section_alignment__);
  __game_code_end = DEFINED(VEILORA_CODE_END) ? VEILORA_CODE_END : 0x01350000;
  __game_data_end = DEFINED(VEILORA_DATA_END) ? VEILORA_DATA_END : 0x02EC6000;
  .gtext __game_code :
  {
    *(.gtext)
    . = __game_code_end - (__game_code - __image_base__);
  }
  .grdata __image_base__ + __game_code_end :
  {
    *(.grdata)
    . = 0x01E10000 - __game_code_end;
  }
  .gdata __image_base__ + 0x01E10000 :
  {
    *(.gdata)
    . = __game_data_end - 0x01E10000;
  }
}
INSERT AFTER .reloc;
