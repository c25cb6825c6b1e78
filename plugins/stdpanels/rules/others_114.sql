-- The custom paper size dialogs of the Others tab: the unit the entry dialog works in and the
-- large-size warning the user may silence, and (with the ids the device settings tab gives them,
-- so that either file declares the same feature) what the list dialog reads of the drawers.
-- Ids 0x720000 and up.
insert into features values (7471360, 'CusPapSizUnit', null, 'enum', 7471363); -- 0x720100
insert into atoms values (7471361, 7471360, 'INCH', 1); -- 0x720101
insert into atoms values (7471362, 7471360, 'MM', 1); -- 0x720102
insert into atoms values (7471363, 7471360, 'RegionUnit', 1); -- 0x720103

insert into features values (7471616, 'CusDoNotShowDialog', null, 'enum', 7471617); -- 0x720200
insert into atoms values (7471617, 7471616, 'False', 1); -- 0x720201
insert into atoms values (7471618, 7471616, 'True', 1); -- 0x720202

insert into features values (10034944, 'ModelSupportCustomDrawers', null, 'enum', 10034945); -- 0X991F00
insert into atoms values (10034945, 10034944, 'False', 1); -- 0X991F01
insert into atoms values (10034946, 10034944, 'True', 1); -- 0X991F02

insert into features values (10029568, 'UpdateAutomatically', null, 'enum', 10029569); -- 0X990A00
insert into atoms values (10029569, 10029568, 'False', 1); -- 0X990A01
insert into atoms values (10029570, 10029568, 'True', 1); -- 0X990A02

insert into features values (10029824, 'UpdateAutomaticallyCheckBox', null, 'enum', 10029825); -- 0X990B00
insert into atoms values (10029825, 10029824, 'True', 1); -- 0X990B01
insert into atoms values (10029826, 10029824, 'False', 1); -- 0X990B02
