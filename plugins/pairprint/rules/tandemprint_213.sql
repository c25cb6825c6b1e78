-- Alternative printing at print time: the plug-in's mark, the prompt's request, the alternative
-- printer and the answers the job carries. Ids 0xD50000 and up.

insert into features values (13959424, 'pluginTandemPrint', null, 'enum', 13959425); -- 0xD50100
insert into atoms values (13959425, 13959424, 'False', 1);
insert into atoms values (13959426, 13959424, 'True', 1);

insert into features values (13959680, 'PopupAlternativePrinting', null, 'enum', 13959681); -- 0xD50200
insert into atoms values (13959681, 13959680, 'False', 1);
insert into atoms values (13959682, 13959680, 'True', 1);

insert into features values (13959936, 'AlternativePrinter', null, 'string', ''); -- 0xD50300
insert into atoms values (13959937, 13959936, '#value', 1);

insert into features values (13960192, 'AlternativePrinterExist', null, 'enum', 13960193); -- 0xD50400
insert into atoms values (13960193, 13960192, 'True', 1);
insert into atoms values (13960194, 13960192, 'False', 1);

insert into features values (13960448, 'DoAlternativePrinting', null, 'enum', 13960449); -- 0xD50500
insert into atoms values (13960449, 13960448, 'False', 1);
insert into atoms values (13960450, 13960448, 'True', 1);
