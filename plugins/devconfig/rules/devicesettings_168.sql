-- The drawer paper settings dialog and the user paper types dialog: the bypass tray's size and
-- the override switch, which no other file declares, and the "dependency" marks of the features
-- each dialog shows. The other drawer features are declared where the device settings tab and the
-- Basic tab declare them. Ids 0xA80000 and up.

insert into features values (11010304, 'Bypass_PaperSize', null, 'enum', 11010305); -- 0XA80100
insert into atoms values (11010305, 11010304, 'A4', 1); -- 0XA80101
insert into atoms values (11010306, 11010304, 'Letter', 1); -- 0XA80102
insert into atoms values (11010307, 11010304, 'Legal', 1); -- 0XA80103
insert into atoms values (11010308, 11010304, 'A5', 1); -- 0XA80104
insert into atoms values (11010309, 11010304, 'B5', 1); -- 0XA80105
insert into atoms values (11010310, 11010304, 'A4R', 1); -- 0XA80106
insert into atoms values (11010311, 11010304, 'LetterR', 1); -- 0XA80107

insert into features values (11010560, 'OverrideDPS', null, 'enum', 11010561); -- 0XA80200
insert into atoms values (11010561, 11010560, 'False', 1); -- 0XA80201
insert into atoms values (11010562, 11010560, 'True', 1); -- 0XA80202

-- The drawer dialog's 26 properties.
insert into annotations values ((select id from features where name = 'Drawer1_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer1_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer1_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer2_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer2_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer2_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer3_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer3_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer3_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer4_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer4_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Drawer4_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'LCF_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'LCF_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'LCF_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'ExternalLCF_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'ExternalLCF_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'ExternalLCF_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Bypass_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Bypass_PaperType'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'Bypass_Attribute'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'OverrideDPS'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'CustomDrawer1_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'CustomDrawer2_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'CustomDrawer3_PaperSize'), 'dependency', 'dlg_drawersettings');
insert into annotations values ((select id from features where name = 'CustomDrawer4_PaperSize'), 'dependency', 'dlg_drawersettings');

-- The user paper types dialog's twenty settings.
insert into annotations values ((select id from features where name = 'UserType1'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType1_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType2'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType2_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType3'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType3_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType4'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType4_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType5'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType5_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType6'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType6_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType7'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType7_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType8'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType8_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType9'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType9_BasePaperType'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType10'), 'dependency', 'dlg_userpapertype');
insert into annotations values ((select id from features where name = 'UserType10_BasePaperType'), 'dependency', 'dlg_userpapertype');
