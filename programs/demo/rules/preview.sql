-- Sample plug-in "preview": every setting the settings preview draws from, with every value its
-- pictures know, so that a page holding the preview can show each of them. No rule binds one
-- setting to another: each takes any of its values.
insert into metadata values ('version', '1.0');

insert into features values (256, 'Orientation', null, 'enum', 257); -- 0x100
insert into atoms values (257, 256, 'Portrait', 1);
insert into atoms values (258, 256, 'Landscape', 1);
insert into atoms values (259, 256, 'ReversePortrait', 1);
insert into atoms values (260, 256, 'ReverseLandscape', 1);
insert into features values (512, 'Color', null, 'enum', 513); -- 0x200
insert into atoms values (513, 512, 'Color', 1);
insert into atoms values (514, 512, 'Black-White', 1);
insert into features values (768, 'PosterPrint', null, 'enum', 769); -- 0x300
insert into atoms values (769, 768, 'None', 1);
insert into atoms values (770, 768, '_1x2', 1);
insert into atoms values (771, 768, '_2x2', 1);
insert into atoms values (772, 768, '_3x3', 1);
insert into atoms values (773, 768, '_4x4', 1);
insert into features values (1024, '_2SidePrinting', null, 'enum', 1025); -- 0x400
insert into atoms values (1025, 1024, 'None', 1);
insert into atoms values (1026, 1024, 'LongEdge', 1);
insert into atoms values (1027, 1024, 'ShortEdge', 1);
insert into atoms values (1028, 1024, 'Booklet', 1);
insert into features values (1280, 'Nin1', null, 'enum', 1281); -- 0x500
insert into atoms values (1281, 1280, 'None', 1);
insert into atoms values (1282, 1280, '_2in1', 1);
insert into atoms values (1283, 1280, '_4in1', 1);
insert into atoms values (1284, 1280, '_6in1', 1);
insert into atoms values (1285, 1280, '_8in1', 1);
insert into atoms values (1286, 1280, '_9in1', 1);
insert into atoms values (1287, 1280, '_16in1', 1);
insert into features values (1536, 'Nin1Direction', null, 'enum', 1537); -- 0x600
insert into atoms values (1537, 1536, 'L2R', 1);
insert into atoms values (1538, 1536, 'R2L', 1);
insert into atoms values (1539, 1536, 'L2RC', 1);
insert into atoms values (1540, 1536, 'R2LC', 1);
insert into features values (1792, 'PageOrder', null, 'enum', 1793); -- 0x700
insert into atoms values (1793, 1792, 'L2R', 1);
insert into atoms values (1794, 1792, 'R2L', 1);
insert into features values (2048, 'Nin1Border', null, 'enum', 2049); -- 0x800
insert into atoms values (2049, 2048, 'None', 1);
insert into atoms values (2050, 2048, 'Border', 1);
insert into features values (2304, 'Folding', null, 'enum', 2305); -- 0x900
insert into atoms values (2305, 2304, 'None', 1);
insert into atoms values (2306, 2304, 'Folding', 1);
insert into features values (2560, 'Staple', null, 'enum', 2561); -- 0xA00
insert into atoms values (2561, 2560, 'None', 1);
insert into atoms values (2562, 2560, 'UL', 1);
insert into atoms values (2563, 2560, 'UR', 1);
insert into atoms values (2564, 2560, 'CT', 1);
insert into atoms values (2565, 2560, 'ML', 1);
insert into atoms values (2566, 2560, 'Saddle', 1);
insert into features values (2816, 'HolePunch', null, 'enum', 2817); -- 0xB00
insert into atoms values (2817, 2816, 'None', 1);
insert into atoms values (2818, 2816, 'Top', 1);
insert into atoms values (2819, 2816, 'Left', 1);
insert into atoms values (2820, 2816, 'Right', 1);
insert into features values (3072, 'HolePunchUnit', null, 'enum', 3073); -- 0xC00
insert into atoms values (3073, 3072, '_2Holes', 1);
insert into atoms values (3074, 3072, '_23Holes', 1);
insert into atoms values (3075, 3072, '_4FHoles', 1);
insert into atoms values (3076, 3072, '_4SHoles', 1);
insert into features values (3328, 'PaperSize', null, 'enum', 3329); -- 0xD00
insert into atoms values (3329, 3328, 'A4', 1);
insert into atoms values (3330, 3328, 'A3', 1);
insert into atoms values (3331, 3328, 'B5', 1);
insert into atoms values (3332, 3328, 'Letter', 1);
insert into atoms values (3333, 3328, 'Ledger', 1);
insert into atoms values (3334, 3328, 'A4Tab', 1);
insert into atoms values (3335, 3328, 'LetterTab', 1);
insert into features values (3584, 'OriginalPaperSize', null, 'enum', 3585); -- 0xE00
insert into atoms values (3585, 3584, 'A4', 1);
insert into atoms values (3586, 3584, 'A3', 1);
insert into atoms values (3587, 3584, 'B5', 1);
insert into atoms values (3588, 3584, 'Letter', 1);
insert into atoms values (3589, 3584, 'Ledger', 1);
insert into features values (3840, 'PrintPaperSize', null, 'enum', 3841); -- 0xF00
insert into atoms values (3841, 3840, 'A4', 1);
insert into atoms values (3842, 3840, 'A3', 1);
insert into atoms values (3843, 3840, 'B5', 1);
insert into atoms values (3844, 3840, 'Letter', 1);
insert into atoms values (3845, 3840, 'Ledger', 1);
insert into features values (4096, 'PrintJob', null, 'enum', 4097); -- 0x1000
insert into atoms values (4097, 4096, 'Normal', 1);
insert into atoms values (4098, 4096, 'Hold', 1);
insert into atoms values (4099, 4096, 'Proof', 1);
insert into atoms values (4100, 4096, 'Anywhere', 1);
insert into atoms values (4101, 4096, 'Private', 1);
insert into atoms values (4102, 4096, 'Scheduled', 1);
insert into atoms values (4103, 4096, 'Multiple', 1);
insert into atoms values (4104, 4096, 'Stowage', 1);
insert into atoms values (4105, 4096, 'Overlay', 1);
insert into features values (4352, 'SchedulePrintDateTime', null, 'string', ''); -- 0x1100
insert into atoms values (4353, 4352, '#value', 1);
insert into features values (4608, 'ManualScaling', null, 'enum', 4609); -- 0x1200
insert into atoms values (4609, 4608, 'None', 1);
insert into atoms values (4610, 4608, 'Manual', 1);
insert into features values (4864, 'CustomSquareScale', null, 'enum', 4865); -- 0x1300
insert into atoms values (4865, 4864, 'None', 1);
insert into atoms values (4866, 4864, 'Custom', 1);
insert into features values (5120, 'ManualScaleValue', null, 'string', '100'); -- 0x1400
insert into atoms values (5121, 5120, '#value', 1);
insert into features values (5376, 'CopyHandling', null, 'enum', 5377); -- 0x1500
insert into atoms values (5377, 5376, 'Sort', 1);
insert into atoms values (5378, 5376, 'Group', 1);
insert into atoms values (5379, 5376, 'RotatedSort', 1);
insert into features values (5632, 'Watermark', null, 'enum', 5633); -- 0x1600
insert into atoms values (5633, 5632, 'None', 1);
insert into atoms values (5634, 5632, 'Watermark', 1);
insert into features values (5888, 'PrintWMOnFirstPage', null, 'enum', 5889); -- 0x1700
insert into atoms values (5889, 5888, 'False', 1);
insert into atoms values (5890, 5888, 'True', 1);
insert into features values (6144, 'FirstPageOnly', null, 'enum', 6145); -- 0x1800
insert into atoms values (6145, 6144, 'False', 1);
insert into atoms values (6146, 6144, 'True', 1);
insert into features values (6400, 'WatermarkOccurance', null, 'enum', 6401); -- 0x1900
insert into atoms values (6401, 6400, 'PerPage', 1);
insert into atoms values (6402, 6400, 'FirstPage', 1);
insert into features values (6656, 'OverlayImage', null, 'enum', 6657); -- 0x1A00
insert into atoms values (6657, 6656, 'None', 1);
insert into atoms values (6658, 6656, 'OverlayImage', 1);
insert into atoms values (6659, 6656, 'MultipleOverlayImage', 1);
insert into features values (6912, 'OverlayOccurance', null, 'enum', 6913); -- 0x1B00
insert into atoms values (6913, 6912, 'PerPage', 1);
insert into atoms values (6914, 6912, 'FirstPage', 1);
insert into features values (7168, 'HspOn', null, 'enum', 7169); -- 0x1C00
insert into atoms values (7169, 7168, 'Off', 1);
insert into atoms values (7170, 7168, 'On', 1);
insert into features values (7424, 'FrontCover', null, 'enum', 7425); -- 0x1D00
insert into atoms values (7425, 7424, 'None', 1);
insert into atoms values (7426, 7424, 'FrontCover', 1);
insert into features values (7680, 'FrontCoverPrintStyle', null, 'enum', 7681); -- 0x1E00
insert into atoms values (7681, 7680, 'Blank', 1);
insert into atoms values (7682, 7680, '_1Side', 1);
insert into atoms values (7683, 7680, '_2Sides', 1);
insert into features values (7936, 'Insert', null, 'enum', 7937); -- 0x1F00
insert into atoms values (7937, 7936, 'None', 1);
insert into atoms values (7938, 7936, 'Insert', 1);
insert into features values (8192, 'Interleave', null, 'enum', 8193); -- 0x2000
insert into atoms values (8193, 8192, 'None', 1);
insert into atoms values (8194, 8192, 'Interleave', 1);
insert into features values (8448, 'BackCover', null, 'enum', 8449); -- 0x2100
insert into atoms values (8449, 8448, 'None', 1);
insert into atoms values (8450, 8448, 'BackCover', 1);
insert into features values (8704, 'BackCoverPrintStyle', null, 'enum', 8705); -- 0x2200
insert into atoms values (8705, 8704, 'Blank', 1);
insert into atoms values (8706, 8704, '_1Side', 1);
insert into atoms values (8707, 8704, '_2Sides', 1);
insert into features values (8960, 'ModelSelection', null, 'enum', 8961); -- 0x2300
insert into atoms values (8961, 8960, 'Universal', 1);
insert into atoms values (8962, 8960, 'EX-KELVARN', 1);
insert into atoms values (8963, 8960, 'Mervale', 1);
