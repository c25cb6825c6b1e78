-- Alternative printing at print time: the plug-in's mark, set when it is asked at print time.
-- The prompt's request, the alternative printer and the answers go straight into the settings
-- and are declared by nobody. Ids 0xD50000 and up.

insert into features values (13959424, 'pluginTandemPrint', null, 'enum', 13959425); -- 0xD50100
insert into atoms values (13959425, 13959424, 'False', 1);
insert into atoms values (13959426, 13959424, 'True', 1);
