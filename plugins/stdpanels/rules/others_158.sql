-- The job sub-dialogs: the password form, the scheduled moment and the overlay name. Ids
-- 0x9E0000 and up.
insert into features values (10354944, 'ExtendCharsforPassword', null, 'enum', 10354945); -- 0x9E0100
insert into atoms values (10354945, 10354944, 'False', 1);                                -- 0x9E0101
insert into atoms values (10354946, 10354944, 'True', 1);                                 -- 0x9E0102

insert into features values (10355200, 'SchedulePrintDateTime', null, 'string', ''); -- 0x9E0200
insert into atoms values (10355201, 10355200, '#value', 1);                                -- 0x9E0201
insert into features values (10355456, 'SchedulePrintDate', null, 'string', '');     -- 0x9E0300
insert into atoms values (10355457, 10355456, '#value', 1);                                -- 0x9E0301
insert into features values (10355712, 'SchedulePrintTime', null, 'string', '');     -- 0x9E0400
insert into atoms values (10355713, 10355712, '#value', 1);                                -- 0x9E0401
insert into features values (10355968, 'OverlayImageName', null, 'string', '');      -- 0x9E0500
insert into atoms values (10355969, 10355968, '#value', 1);                                -- 0x9E0501
