-- The paper source and type of the Basic tab: the third and fourth drawers, what each drawer
-- holds (the device settings' features, with the ids the device settings tab gives them, so that
-- either file declares the same feature; the rotated and tab papers a drawer may hold added), the
-- paper type postcards require, and the output destination. Ids 0x6E0000 and up.
insert into atoms values (7079941, 7079936, 'Drawer3', 1);                             -- 0x6C0805
insert into atoms values (7079942, 7079936, 'Drawer4', 1);                             -- 0x6C0806

insert into features values (10031360, 'Drawer1_PaperSize', null, 'enum', 10031361); -- 0x991100
insert into atoms values (10031361, 10031360, 'A4', 1); -- 0x991101
insert into atoms values (10031362, 10031360, 'Letter', 1); -- 0x991102
insert into atoms values (10031363, 10031360, 'Custom', 1); -- 0x991103
insert into atoms values (10031376, 10031360, 'A4R', 1); -- 0x991110
insert into atoms values (10031377, 10031360, 'LetterR', 1); -- 0x991111
insert into atoms values (10031378, 10031360, 'A3', 1); -- 0x991112
insert into atoms values (10031379, 10031360, 'A4Tab', 1); -- 0x991113
insert into atoms values (10031380, 10031360, 'LetterTab', 1); -- 0x991114
insert into features values (10093056, 'CustomDrawer1_PaperSize', null, 'string', ''); -- 0x9A0200
insert into atoms values (10093057, 10093056, '#value', 1); -- 0x9A0201
insert into features values (7209216, 'Drawer1_PaperType', null, 'string', 'Plain'); -- 0x6E0100
insert into atoms values (7209217, 7209216, '#value', 1); -- 0x6E0101

insert into features values (10031616, 'Drawer2_PaperSize', null, 'enum', 10031617); -- 0x991200
insert into atoms values (10031617, 10031616, 'A4', 1); -- 0x991201
insert into atoms values (10031618, 10031616, 'Letter', 1); -- 0x991202
insert into atoms values (10031619, 10031616, 'Custom', 1); -- 0x991203
insert into atoms values (10031632, 10031616, 'A4R', 1); -- 0x991210
insert into atoms values (10031633, 10031616, 'LetterR', 1); -- 0x991211
insert into atoms values (10031634, 10031616, 'A3', 1); -- 0x991212
insert into atoms values (10031635, 10031616, 'A4Tab', 1); -- 0x991213
insert into atoms values (10031636, 10031616, 'LetterTab', 1); -- 0x991214
insert into features values (10093312, 'CustomDrawer2_PaperSize', null, 'string', ''); -- 0x9A0300
insert into atoms values (10093313, 10093312, '#value', 1); -- 0x9A0301
insert into features values (7209472, 'Drawer2_PaperType', null, 'string', 'Plain'); -- 0x6E0200
insert into atoms values (7209473, 7209472, '#value', 1); -- 0x6E0201

insert into features values (10031872, 'Drawer3_PaperSize', null, 'enum', 10031873); -- 0x991300
insert into atoms values (10031873, 10031872, 'A4', 1); -- 0x991301
insert into atoms values (10031874, 10031872, 'Letter', 1); -- 0x991302
insert into atoms values (10031875, 10031872, 'Custom', 1); -- 0x991303
insert into atoms values (10031888, 10031872, 'A4R', 1); -- 0x991310
insert into atoms values (10031889, 10031872, 'LetterR', 1); -- 0x991311
insert into atoms values (10031890, 10031872, 'A3', 1); -- 0x991312
insert into atoms values (10031891, 10031872, 'A4Tab', 1); -- 0x991313
insert into atoms values (10031892, 10031872, 'LetterTab', 1); -- 0x991314
insert into features values (10093568, 'CustomDrawer3_PaperSize', null, 'string', ''); -- 0x9A0400
insert into atoms values (10093569, 10093568, '#value', 1); -- 0x9A0401
insert into features values (7209728, 'Drawer3_PaperType', null, 'string', 'Plain'); -- 0x6E0300
insert into atoms values (7209729, 7209728, '#value', 1); -- 0x6E0301

insert into features values (10032128, 'Drawer4_PaperSize', null, 'enum', 10032129); -- 0x991400
insert into atoms values (10032129, 10032128, 'A4', 1); -- 0x991401
insert into atoms values (10032130, 10032128, 'Letter', 1); -- 0x991402
insert into atoms values (10032131, 10032128, 'Custom', 1); -- 0x991403
insert into atoms values (10032144, 10032128, 'A4R', 1); -- 0x991410
insert into atoms values (10032145, 10032128, 'LetterR', 1); -- 0x991411
insert into atoms values (10032146, 10032128, 'A3', 1); -- 0x991412
insert into atoms values (10032147, 10032128, 'A4Tab', 1); -- 0x991413
insert into atoms values (10032148, 10032128, 'LetterTab', 1); -- 0x991414
insert into features values (10093824, 'CustomDrawer4_PaperSize', null, 'string', ''); -- 0x9A0500
insert into atoms values (10093825, 10093824, '#value', 1); -- 0x9A0501
insert into features values (7209984, 'Drawer4_PaperType', null, 'string', 'Plain'); -- 0x6E0400
insert into atoms values (7209985, 7209984, '#value', 1); -- 0x6E0401

insert into features values (7210240, 'ThickPaperTypeForPostcard', null, 'enum', 7210241); -- 0x6E0500
insert into atoms values (7210241, 7210240, 'False', 1); -- 0x6E0501
insert into atoms values (7210242, 7210240, 'Thick1', 1); -- 0x6E0502

insert into features values (10092800, 'Destination', null, 'enum', 10092801); -- 0x9A0100
insert into atoms values (10092801, 10092800, 'Inner', 1); -- 0x9A0101
insert into atoms values (10092802, 10092800, 'Tray1', 1); -- 0x9A0102
insert into atoms values (10092803, 10092800, 'Tray2', 1); -- 0x9A0103
insert into atoms values (10092804, 10092800, 'JobSeparatorLower', 1); -- 0x9A0104
insert into atoms values (10092805, 10092800, 'SideExit', 1); -- 0x9A0105
insert into atoms values (10092816, 10092800, 'UpperExit', 1); -- 0x9A0110
