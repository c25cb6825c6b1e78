-- The device settings tab's features: the installed options it shows, the model family, the
-- retrieval switches, the drawer sizes of a first use, the download-service values and the
-- features its defaults set. ModelNumber's options are made at build time from the model
-- identifier table. Ids 0x990000 and up.

insert into features values (10027520, 'ModelSelection', null, 'enum', 10027521); -- 0X990200
insert into atoms values (10027521, 10027520, 'Universal', 1); -- 0X990201
insert into atoms values (10027522, 10027520, 'EX-VQ', 1); -- 0X990202
insert into atoms values (10027523, 10027520, 'EX-TOLV', 1); -- 0X990203
insert into atoms values (10027524, 10027520, 'EX-KELVARN', 1); -- 0X990204
insert into atoms values (10027525, 10027520, 'EX-ISTREL', 1); -- 0X990205
insert into atoms values (10027526, 10027520, 'Mervale', 1); -- 0X990206
insert into atoms values (10027527, 10027520, 'Dunmere', 1); -- 0X990207
insert into atoms values (10027528, 10027520, 'Ferrow', 1); -- 0X990208
insert into atoms values (10027529, 10027520, 'Brevan', 1); -- 0X990209
insert into atoms values (10027530, 10027520, 'Hollet', 1); -- 0X99020A
insert into atoms values (10027531, 10027520, 'Galwyn', 1); -- 0X99020B
insert into atoms values (10027532, 10027520, 'Corlis', 1); -- 0X99020C
insert into atoms values (10027533, 10027520, 'Lomaris', 1); -- 0X99020D

insert into features values (10027776, 'Drawers', null, 'enum', 10027777); -- 0X990300
insert into atoms values (10027777, 10027776, 'Drawer1', 1); -- 0X990301
insert into atoms values (10027778, 10027776, 'Drawer1_Drawer2', 1); -- 0X990302
insert into atoms values (10027779, 10027776, 'Drawer1_Drawer3', 1); -- 0X990303
insert into atoms values (10027780, 10027776, 'Drawer1_2_Drawer3', 1); -- 0X990304
insert into atoms values (10027781, 10027776, 'Drawer1_Drawer3_4', 1); -- 0X990305
insert into atoms values (10027782, 10027776, 'Drawer1_2_Drawer3_4', 1); -- 0X990306
insert into atoms values (10027783, 10027776, 'Drawer1_LCF', 1); -- 0X990307
insert into atoms values (10027784, 10027776, 'Drawer1_2_LCF', 1); -- 0X990308

insert into features values (10028032, 'FinisherModel', null, 'enum', 10028033); -- 0X990400
insert into atoms values (10028033, 10028032, 'None', 1); -- 0X990401
insert into atoms values (10028034, 10028032, 'InnerFinisher', 1); -- 0X990402
insert into atoms values (10028035, 10028032, 'InnerFinisher_1Tray', 1); -- 0X990403
insert into atoms values (10028036, 10028032, 'HangingFinisher_1Tray', 1); -- 0X990404
insert into atoms values (10028037, 10028032, 'Finisher_2Tray', 1); -- 0X990405
insert into atoms values (10028038, 10028032, 'Finisher_2Trayn1FixedTray', 1); -- 0X990406
insert into atoms values (10028039, 10028032, 'SaddleStitchFinisher_1Tray', 1); -- 0X990407
insert into atoms values (10028040, 10028032, 'SaddleStitchFinisher_2Tray', 1); -- 0X990408
insert into atoms values (10028041, 10028032, 'SaddleStitchFinisher_2TraynFixedTray', 1); -- 0X990409
insert into atoms values (10028042, 10028032, 'JobSeparator', 1); -- 0X99040A
insert into atoms values (10028043, 10028032, 'OffSetStacker', 1); -- 0X99040B

insert into features values (10028288, 'HolePunchUnit', null, 'enum', 10028289); -- 0X990500
insert into atoms values (10028289, 10028288, 'None', 1); -- 0X990501
insert into atoms values (10028290, 10028288, '_2Holes', 0); -- 0X990502
insert into atoms values (10028291, 10028288, '_23Holes', 0); -- 0X990503
insert into atoms values (10028292, 10028288, '_4FHoles', 0); -- 0X990504
insert into atoms values (10028293, 10028288, '_4SHoles', 0); -- 0X990505

insert into features values (10028544, 'ExternalLCF', null, 'enum', 10028545); -- 0X990600
insert into atoms values (10028545, 10028544, 'None', 1); -- 0X990601
insert into atoms values (10028546, 10028544, 'ExternalLCF', 1); -- 0X990602

insert into features values (10028800, 'InserterUnit', null, 'enum', 10028801); -- 0X990700
insert into atoms values (10028801, 10028800, 'False', 1); -- 0X990701
insert into atoms values (10028802, 10028800, 'True', 0); -- 0X990702

insert into features values (10029056, 'AutoDuplexingUnit', null, 'enum', 10029057); -- 0X990800
insert into atoms values (10029057, 10029056, 'False', 1); -- 0X990801
insert into atoms values (10029058, 10029056, 'True', 1); -- 0X990802

insert into features values (10029312, 'Harddisk', null, 'enum', 10029313); -- 0X990900
insert into atoms values (10029313, 10029312, 'False', 1); -- 0X990901
insert into atoms values (10029314, 10029312, 'True', 1); -- 0X990902

insert into features values (10029568, 'UpdateAutomatically', null, 'enum', 10029569); -- 0X990A00
insert into atoms values (10029569, 10029568, 'False', 1); -- 0X990A01
insert into atoms values (10029570, 10029568, 'True', 1); -- 0X990A02

insert into features values (10029824, 'UpdateAutomaticallyCheckBox', null, 'enum', 10029825); -- 0X990B00
insert into atoms values (10029825, 10029824, 'True', 1); -- 0X990B01
insert into atoms values (10029826, 10029824, 'False', 1); -- 0X990B02

insert into features values (10030080, 'btn_DevStAccountSettings', null, 'enum', 10030081); -- 0X990C00
insert into atoms values (10030081, 10030080, 'True', 1); -- 0X990C01
insert into atoms values (10030082, 10030080, 'False', 1); -- 0X990C02

insert into features values (10030336, 'CvNModel', null, 'enum', 10030337); -- 0X990D00
insert into atoms values (10030337, 10030336, 'False', 1); -- 0X990D01
insert into atoms values (10030338, 10030336, 'True', 1); -- 0X990D02

insert into features values (10030592, 'Product', null, 'enum', 10030593); -- 0X990E00
insert into atoms values (10030593, 10030592, 'xDRL', 1); -- 0X990E01
insert into atoms values (10030594, 10030592, 'WQZ', 1); -- 0X990E02
insert into atoms values (10030595, 10030592, 'Zenlore', 1); -- 0X990E03
insert into atoms values (10030596, 10030592, 'PEL', 1); -- 0X990E04

insert into features values (10030848, 'SNMPForAll', null, 'enum', 10030849); -- 0X990F00
insert into atoms values (10030849, 10030848, 'True', 1); -- 0X990F01
insert into atoms values (10030850, 10030848, 'False', 1); -- 0X990F02

insert into features values (10031104, 'MFPRegion', null, 'enum', 10031105); -- 0X991000
insert into atoms values (10031105, 10031104, 'europe', 1); -- 0X991001
insert into atoms values (10031106, 10031104, 'usa', 1); -- 0X991002
insert into atoms values (10031107, 10031104, 'japan', 1); -- 0X991003
insert into atoms values (10031108, 10031104, 'invalid', 1); -- 0X991004

insert into features values (10031360, 'Drawer1_PaperSize', null, 'enum', 10031361); -- 0X991100
insert into atoms values (10031361, 10031360, 'A4', 1); -- 0X991101
insert into atoms values (10031362, 10031360, 'Letter', 1); -- 0X991102
insert into atoms values (10031363, 10031360, 'Custom', 1); -- 0X991103

insert into features values (10031616, 'Drawer2_PaperSize', null, 'enum', 10031617); -- 0X991200
insert into atoms values (10031617, 10031616, 'A4', 1); -- 0X991201
insert into atoms values (10031618, 10031616, 'Letter', 1); -- 0X991202
insert into atoms values (10031619, 10031616, 'Custom', 1); -- 0X991203

insert into features values (10031872, 'Drawer3_PaperSize', null, 'enum', 10031873); -- 0X991300
insert into atoms values (10031873, 10031872, 'A4', 1); -- 0X991301
insert into atoms values (10031874, 10031872, 'Letter', 1); -- 0X991302
insert into atoms values (10031875, 10031872, 'Custom', 1); -- 0X991303

insert into features values (10032128, 'Drawer4_PaperSize', null, 'enum', 10032129); -- 0X991400
insert into atoms values (10032129, 10032128, 'A4', 1); -- 0X991401
insert into atoms values (10032130, 10032128, 'Letter', 1); -- 0X991402
insert into atoms values (10032131, 10032128, 'Custom', 1); -- 0X991403

insert into features values (10032384, 'LCF_PaperSize', null, 'enum', 10032385); -- 0X991500
insert into atoms values (10032385, 10032384, 'A4', 1); -- 0X991501
insert into atoms values (10032386, 10032384, 'Letter', 1); -- 0X991502

insert into features values (10032640, 'ExternalLCF_PaperSize', null, 'enum', 10032641); -- 0X991600
insert into atoms values (10032641, 10032640, 'A4', 1); -- 0X991601
insert into atoms values (10032642, 10032640, 'Letter', 1); -- 0X991602

insert into features values (10032896, 'DrawersInitFlag', null, 'enum', 10032897); -- 0X991700
insert into atoms values (10032897, 10032896, 'False', 1); -- 0X991701
insert into atoms values (10032898, 10032896, 'True', 1); -- 0X991702

insert into features values (10033152, 'ShipmentCulture', null, 'enum', 10033153); -- 0X991800
insert into atoms values (10033153, 10033152, 'International', 1); -- 0X991801
insert into atoms values (10033154, 10033152, 'Japan', 1); -- 0X991802
insert into atoms values (10033155, 10033152, 'USA', 1); -- 0X991803

insert into features values (10033408, 'WaitForFennickDownload', null, 'enum', 10033409); -- 0X991900
insert into atoms values (10033409, 10033408, 'Initial', 1); -- 0X991901
insert into atoms values (10033410, 10033408, 'True', 1); -- 0X991902
insert into atoms values (10033411, 10033408, 'False', 1); -- 0X991903

insert into features values (10033664, 'FennickAutoUpgrade', null, 'enum', 10033665); -- 0X991A00
insert into atoms values (10033665, 10033664, 'Initial', 1); -- 0X991A01
insert into atoms values (10033666, 10033664, 'True', 1); -- 0X991A02
insert into atoms values (10033667, 10033664, 'False', 1); -- 0X991A03

insert into features values (10033920, 'FennickUri', null, 'string', ''); -- 0X991B00
insert into atoms values (10033921, 10033920, '#value', 1); -- 0X991B01

insert into features values (10034176, 'FennickName', null, 'string', ''); -- 0X991C00
insert into atoms values (10034177, 10034176, '#value', 1); -- 0X991C01

insert into features values (10034432, 'JPEGCompression', null, 'enum', 10034433); -- 0X991D00
insert into atoms values (10034433, 10034432, 'False', 1); -- 0X991D01
insert into atoms values (10034434, 10034432, 'True', 1); -- 0X991D02

insert into features values (10034688, 'XMLCustomisation', null, 'string', ''); -- 0X991E00
insert into atoms values (10034689, 10034688, '#value', 1); -- 0X991E01

insert into features values (10034944, 'ModelSupportCustomDrawers', null, 'enum', 10034945); -- 0X991F00
insert into atoms values (10034945, 10034944, 'False', 1); -- 0X991F01
insert into atoms values (10034946, 10034944, 'True', 1); -- 0X991F02

insert into features values (10035200, 'UseUserAuthentication', null, 'enum', 10035201); -- 0X992000
insert into atoms values (10035201, 10035200, 'False', 1); -- 0X992001
insert into atoms values (10035202, 10035200, 'True', 1); -- 0X992002

insert into features values (10035456, 'PrivatePrintRestriction', null, 'enum', 10035457); -- 0X992100
insert into atoms values (10035457, 10035456, 'False', 1); -- 0X992101
insert into atoms values (10035458, 10035456, 'True', 1); -- 0X992102

insert into features values (10035712, 'HoldPrintRestriction', null, 'enum', 10035713); -- 0X992200
insert into atoms values (10035713, 10035712, 'False', 1); -- 0X992201
insert into atoms values (10035714, 10035712, 'True', 1); -- 0X992202

insert into features values (10035968, 'UserAuthenticationType', null, 'enum', 10035969); -- 0X992300
insert into atoms values (10035969, 10035968, 'None', 1); -- 0X992301
insert into atoms values (10035970, 10035968, 'Local', 1); -- 0X992302
insert into atoms values (10035971, 10035968, 'Network', 1); -- 0X992303

insert into features values (10036224, 'EnableAnywhereJob', null, 'enum', 10036225); -- 0X992400
insert into atoms values (10036225, 10036224, 'False', 1); -- 0X992401
insert into atoms values (10036226, 10036224, 'True', 1); -- 0X992402

insert into features values (10036480, 'UpdateAutomaticallyBackup', null, 'enum', 10036481); -- 0X992500
insert into atoms values (10036481, 10036480, 'False', 1); -- 0X992501
insert into atoms values (10036482, 10036480, 'True', 1); -- 0X992502

insert into features values (10036736, 'MervaleModel', null, 'enum', 10036737); -- 0X992600
insert into atoms values (10036737, 10036736, 'None', 1); -- 0X992601
insert into atoms values (10036738, 10036736, 'HIGH', 1); -- 0X992602
insert into atoms values (10036739, 10036736, 'LOW', 1); -- 0X992603
insert into atoms values (10036740, 10036736, 'LOWLOW', 1); -- 0X992604

insert into features values (10036992, 'Cv3Model', null, 'enum', 10036993); -- 0X992700
insert into atoms values (10036993, 10036992, 'False', 1); -- 0X992701
insert into atoms values (10036994, 10036992, 'True', 1); -- 0X992702

insert into features values (10037248, 'JobEndPjl', null, 'string', ''); -- 0X992800
insert into atoms values (10037249, 10037248, '#value', 1); -- 0X992801

-- An option is off while its expression holds.
-- A hole punch needs a finisher: every hole punch option is off while the finisher is "None".
insert into updates values (10028032, 10028290);
insert into expressions values (10028290, x'00990401');
insert into updates values (10028032, 10028291);
insert into expressions values (10028291, x'00990401');
insert into updates values (10028032, 10028292);
insert into expressions values (10028292, x'00990401');
insert into updates values (10028032, 10028293);
insert into expressions values (10028293, x'00990401');

-- The inserter sits on the saddle-stitch finishers only.
insert into updates values (10028032, 10028802);
insert into expressions values (10028802, x'FF66FBF8' || x'FF66FBF7');

-- An external feeder cannot join the drawer sets with a large capacity feeder of their own.
insert into updates values (10027776, 10028546);
insert into expressions values (10028546, x'00990307' || x'00000000' || x'00990308');

-- An option that became impossible turns to none.
insert into fixers values (10028288, 10028289, 0, x'00000001');
insert into fixers values (10028544, 10028545, 0, x'00000001');
insert into fixers values (10028800, 10028801, 0, x'00000001');
