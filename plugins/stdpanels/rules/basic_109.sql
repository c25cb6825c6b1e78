-- The paper sizes, custom papers, n-up, booklet, margins and zoom the Basic tab's automatic zoom
-- reads and sets. Ids 0x6D0000 and up.
insert into features values (7143680, 'OriginalPaperSize', null, 'enum', 7143681); -- 0x6d0100
insert into atoms values (7143681, 7143680, 'A4', 1);
insert into atoms values (7143682, 7143680, 'A3', 1);
insert into atoms values (7143683, 7143680, 'A5', 1);
insert into atoms values (7143684, 7143680, 'B5', 1);
insert into atoms values (7143685, 7143680, 'Letter', 1);
insert into atoms values (7143686, 7143680, 'Legal', 1);
insert into atoms values (7143687, 7143680, 'Custom', 1);

insert into features values (7143936, 'PrintPaperSize', null, 'enum', 7143937); -- 0x6d0200
insert into atoms values (7143937, 7143936, 'Original', 1);
insert into atoms values (7143938, 7143936, 'A4', 1);
insert into atoms values (7143939, 7143936, 'A3', 1);
insert into atoms values (7143940, 7143936, 'A5', 1);
insert into atoms values (7143941, 7143936, 'B5', 1);
insert into atoms values (7143942, 7143936, 'Letter', 1);
insert into atoms values (7143943, 7143936, 'Legal', 1);
insert into atoms values (7143944, 7143936, 'LetterR', 1);
insert into atoms values (7143945, 7143936, 'A4R', 1);
insert into atoms values (7143946, 7143936, 'Custom', 1);
insert into atoms values (7143947, 7143936, 'A4Tab', 1);
insert into atoms values (7143948, 7143936, 'LetterTab', 1);

insert into features values (7144192, 'CustomOriginalPaperSize', null, 'string', ''); -- 0x6d0300
insert into atoms values (7144193, 7144192, '#value', 1);

insert into features values (7144448, 'CustomPrintPaperSize', null, 'string', ''); -- 0x6d0400
insert into atoms values (7144449, 7144448, '#value', 1);

insert into features values (7144704, 'CustomOriginalPaperSizeWidth', null, 'int', 0); -- 0x6d0500
insert into atoms values (7144705, 7144704, '#value', 1);

insert into features values (7144960, 'CustomOriginalPaperSizeHeight', null, 'int', 0); -- 0x6d0600
insert into atoms values (7144961, 7144960, '#value', 1);

insert into features values (7145216, 'CustomPrintPaperSizeWidth', null, 'int', 0); -- 0x6d0700
insert into atoms values (7145217, 7145216, '#value', 1);

insert into features values (7145472, 'CustomPrintPaperSizeHeight', null, 'int', 0); -- 0x6d0800
insert into atoms values (7145473, 7145472, '#value', 1);

insert into features values (7145728, 'CustomPaperSizeWidth', null, 'int', 0); -- 0x6d0900
insert into atoms values (7145729, 7145728, '#value', 1);

insert into features values (7145984, 'CustomPaperSizeHeight', null, 'int', 0); -- 0x6d0a00
insert into atoms values (7145985, 7145984, '#value', 1);

insert into features values (7146240, 'ManualScaleValue', null, 'string', '100'); -- 0x6d0b00
insert into atoms values (7146241, 7146240, '#value', 1);

insert into features values (7146496, 'ScaleType', null, 'enum', 7146497); -- 0x6d0c00
insert into atoms values (7146497, 7146496, 'None', 1);
insert into atoms values (7146498, 7146496, 'ContentSizeToPageImageableSize', 1);
insert into atoms values (7146499, 7146496, 'CustomSquare', 1);

insert into features values (7146752, 'Nin1', null, 'enum', 7146753); -- 0x6d0d00
insert into atoms values (7146753, 7146752, 'None', 1);
insert into atoms values (7146754, 7146752, '_2in1', 1);
insert into atoms values (7146755, 7146752, '_4in1', 1);
insert into atoms values (7146756, 7146752, '_6in1', 1);
insert into atoms values (7146757, 7146752, '_8in1', 1);
insert into atoms values (7146758, 7146752, '_9in1', 1);
insert into atoms values (7146759, 7146752, '_16in1', 1);

insert into features values (7147008, '_2SidePrinting', null, 'enum', 7147009); -- 0x6d0e00
insert into atoms values (7147009, 7147008, 'None', 1);
insert into atoms values (7147010, 7147008, 'LongEdge', 1);
insert into atoms values (7147011, 7147008, 'Booklet', 1);
-- The Finishing tab's short edge binding.
insert into atoms values (7147012, 7147008, 'ShortEdge', 1);

insert into features values (7147264, 'CustomMarginLeft', null, 'string', '0'); -- 0x6d0f00
insert into atoms values (7147265, 7147264, '#value', 1);

insert into features values (7147520, 'CustomMarginRight', null, 'string', '0'); -- 0x6d1000
insert into atoms values (7147521, 7147520, '#value', 1);

insert into features values (7147776, 'CustomMarginTop', null, 'string', '0'); -- 0x6d1100
insert into atoms values (7147777, 7147776, '#value', 1);

insert into features values (7148032, 'CustomMarginBottom', null, 'string', '0'); -- 0x6d1200
insert into atoms values (7148033, 7148032, '#value', 1);

-- The tab paper of the job: the stock, its extension and shift in micrometres, and the unit the
-- user works in ("RegionUnits": inches in a North American shipment, else millimetres).
insert into features values (7148288, 'TabPaperManufacturer', null, 'enum', 7148291); -- 0x6d1300
insert into atoms values (7148289, 7148288, 'Blanks-USA-Copy-5', 1);
insert into atoms values (7148290, 7148288, 'Blanks-USA-Copy-8', 1);
insert into atoms values (7148291, 7148288, 'KOKUYO-A4-S', 1);
insert into atoms values (7148292, 7148288, 'KING-JIM-A4-S', 1);
insert into atoms values (7148293, 7148288, 'Custom', 1);

insert into features values (7148544, 'TabPaperExtension', null, 'string', '12000'); -- 0x6d1400
insert into atoms values (7148545, 7148544, '#value', 1);

insert into features values (7148800, 'TabPaperShift', null, 'string', '12000'); -- 0x6d1500
insert into atoms values (7148801, 7148800, '#value', 1);

insert into features values (7149056, 'TabPaperUnits', null, 'enum', 7149057); -- 0x6d1600
insert into atoms values (7149057, 7149056, 'RegionUnits', 1);
insert into atoms values (7149058, 7149056, 'MilliMeter', 1);
insert into atoms values (7149059, 7149056, 'Inch', 1);
