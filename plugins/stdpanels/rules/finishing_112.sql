-- The Finishing tab's features: hole punch, folding, staples, the n-up direction, rotation and
-- border, poster print, custom margins, the recorded 2-sided choice, the rotation the model
-- customisation may ask for and the orientation the sheet is printed in. Ids 0x700000 and up.
-- A booklet takes one or two pages a side and no poster: the larger n-up counts and the poster
-- layouts give way to it. The restore-defaults button of the tab's left box restores them.
insert into features values (7340288, 'HolePunch', null, 'enum', 7340289); -- 0x700100
insert into atoms values (7340289, 7340288, 'None', 1); -- 0x700101
insert into atoms values (7340290, 7340288, '_2Holes', 1); -- 0x700102
insert into atoms values (7340291, 7340288, '_3Holes', 1); -- 0x700103
insert into features values (7340544, 'Folding', null, 'enum', 7340545); -- 0x700200
insert into atoms values (7340545, 7340544, 'None', 1); -- 0x700201
insert into atoms values (7340546, 7340544, 'HalfFold', 1); -- 0x700202
insert into atoms values (7340547, 7340544, 'TriFold', 1); -- 0x700203
insert into features values (7340800, 'Staple', null, 'enum', 7340801); -- 0x700300
insert into atoms values (7340801, 7340800, 'None', 1); -- 0x700301
insert into atoms values (7340802, 7340800, 'Corner', 1); -- 0x700302
insert into atoms values (7340803, 7340800, 'TwoStaples', 1); -- 0x700303
insert into atoms values (7340804, 7340800, 'Saddle', 1); -- 0x700304
insert into features values (7341056, 'Nin1Direction', null, 'enum', 7341057); -- 0x700400
insert into atoms values (7341057, 7341056, 'L2R', 1); -- 0x700401
insert into atoms values (7341058, 7341056, 'R2L', 1); -- 0x700402
insert into atoms values (7341059, 7341056, 'L2RC', 1); -- 0x700403
insert into atoms values (7341060, 7341056, 'R2LC', 1); -- 0x700404
insert into features values (7341312, 'Nin1Rotation', null, 'enum', 7341313); -- 0x700500
insert into atoms values (7341313, 7341312, 'RotateDisabled', 1); -- 0x700501
insert into atoms values (7341314, 7341312, 'RotateEnabled', 1); -- 0x700502
insert into features values (7341568, 'Nin1Border', null, 'enum', 7341569); -- 0x700600
insert into atoms values (7341569, 7341568, 'None', 1); -- 0x700601
insert into atoms values (7341570, 7341568, 'Border', 1); -- 0x700602
insert into features values (7341824, 'PosterPrint', null, 'enum', 7341825); -- 0x700700
insert into atoms values (7341825, 7341824, 'None', 1); -- 0x700701
insert into atoms values (7341826, 7341824, '_1x2', 1); -- 0x700702
insert into atoms values (7341827, 7341824, '_2x2', 1); -- 0x700703
insert into atoms values (7341828, 7341824, '_3x3', 1); -- 0x700704
insert into atoms values (7341829, 7341824, '_4x4', 1); -- 0x700705
insert into features values (7342080, 'CustomMargin', null, 'enum', 7342081); -- 0x700800
insert into atoms values (7342081, 7342080, 'None', 1); -- 0x700801
insert into atoms values (7342082, 7342080, 'CustomMargin', 1); -- 0x700802
insert into features values (7342336, 'RotateNupEnabled', null, 'enum', 7342337); -- 0x700900
insert into atoms values (7342337, 7342336, 'False', 1); -- 0x700901
insert into atoms values (7342338, 7342336, 'True', 1); -- 0x700902
insert into features values (7342592, 'RotateNup', null, 'enum', 7342593); -- 0x700A00
insert into atoms values (7342593, 7342592, 'False', 1); -- 0x700A01
insert into atoms values (7342594, 7342592, 'True', 1); -- 0x700A02
insert into features values (7342848, 'RealOrientation', null, 'enum', 7342849); -- 0x700B00
insert into atoms values (7342849, 7342848, 'Portrait', 1); -- 0x700B01
insert into atoms values (7342850, 7342848, 'Landscape', 1); -- 0x700B02
insert into atoms values (7342851, 7342848, 'ReversePortrait', 1); -- 0x700B03
insert into atoms values (7342852, 7342848, 'ReverseLandscape', 1); -- 0x700B04
insert into features values (7343104, '_Explicit2SidePrinting', null, 'string', ''); -- 0x700C00
insert into atoms values (7343105, 7343104, '#value', 1);
-- Rotated sort, with the ids the Others tab gives copy handling.
insert into atoms values (10425616, 10425600, 'RotatedSort', 1); -- 0x9F1510

-- Booklet (option 3 of _2SidePrinting, 0x6D0E03) takes the 4-, 6-, 8-, 9- and 16-up counts and the
-- poster layouts away; n-up then falls back to one page a sheet and poster print to none.
insert into updates values (7147008, 7146755);
insert into expressions values (7146755, x'006D0E03');
insert into updates values (7147008, 7146756);
insert into expressions values (7146756, x'006D0E03');
insert into updates values (7147008, 7146757);
insert into expressions values (7146757, x'006D0E03');
insert into updates values (7147008, 7146758);
insert into expressions values (7146758, x'006D0E03');
insert into updates values (7147008, 7146759);
insert into expressions values (7146759, x'006D0E03');
insert into fixers values (7146752, 7146753, 0, x'00000001');
insert into updates values (7147008, 7341826);
insert into expressions values (7341826, x'006D0E03');
insert into updates values (7147008, 7341827);
insert into expressions values (7341827, x'006D0E03');
insert into updates values (7147008, 7341828);
insert into expressions values (7341828, x'006D0E03');
insert into updates values (7147008, 7341829);
insert into expressions values (7341829, x'006D0E03');
insert into fixers values (7341824, 7341825, 0, x'00000001');

-- What the Finishing tab's left box restores.
insert into annotations values (7340288, 'restore', 'finishing');
insert into annotations values (7340544, 'restore', 'finishing');
insert into annotations values (7340800, 'restore', 'finishing');
insert into annotations values (7341056, 'restore', 'finishing');
insert into annotations values (7341312, 'restore', 'finishing');
insert into annotations values (7341568, 'restore', 'finishing');
insert into annotations values (7341824, 'restore', 'finishing');
insert into annotations values (7342080, 'restore', 'finishing');
insert into annotations values (7147008, 'restore', 'finishing'); -- _2SidePrinting
insert into annotations values (7146752, 'restore', 'finishing'); -- Nin1
