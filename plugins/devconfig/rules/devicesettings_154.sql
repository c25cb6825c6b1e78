-- The features the tab's option handlers and model choice set besides the tab's own: the output
-- destination a finisher proposes and the drawers' custom paper names. Ids 0x9A0000 and up.

insert into features values (10092800, 'Destination', null, 'enum', 10092801); -- 0X9A0100
insert into atoms values (10092801, 10092800, 'Inner', 1); -- 0X9A0101
insert into atoms values (10092802, 10092800, 'Tray1', 1); -- 0X9A0102
insert into atoms values (10092803, 10092800, 'Tray2', 1); -- 0X9A0103
insert into atoms values (10092804, 10092800, 'JobSeparatorLower', 1); -- 0X9A0104
insert into atoms values (10092805, 10092800, 'SideExit', 1); -- 0X9A0105

insert into features values (10093056, 'CustomDrawer1_PaperSize', null, 'string', ''); -- 0X9A0200
insert into atoms values (10093057, 10093056, '#value', 1); -- 0X9A0201

insert into features values (10093312, 'CustomDrawer2_PaperSize', null, 'string', ''); -- 0X9A0300
insert into atoms values (10093313, 10093312, '#value', 1); -- 0X9A0301

insert into features values (10093568, 'CustomDrawer3_PaperSize', null, 'string', ''); -- 0X9A0400
insert into atoms values (10093569, 10093568, '#value', 1); -- 0X9A0401

insert into features values (10093824, 'CustomDrawer4_PaperSize', null, 'string', ''); -- 0X9A0500
insert into atoms values (10093825, 10093824, '#value', 1); -- 0X9A0501
