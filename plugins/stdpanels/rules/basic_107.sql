-- The print-time prompt of the Basic tab: the job type, the private-print password and the
-- cancelled-job flag. Ids 0x6B0000 and up.
insert into features values (7012608, 'PrintJob', null, 'enum', 7012609);              -- 0x6B0100
insert into atoms values (7012609, 7012608, 'Normal', 1);                              -- 0x6B0101
insert into atoms values (7012610, 7012608, 'Private', 1);                             -- 0x6B0102
insert into atoms values (7012611, 7012608, 'Hold', 1);                                -- 0x6B0103
insert into atoms values (7012612, 7012608, 'Proof', 1);                               -- 0x6B0104
insert into atoms values (7012613, 7012608, 'Scheduled', 1);                           -- 0x6B0105

insert into features values (7012864, 'PrivatePrintPassword', null, 'string', '');      -- 0x6B0200
insert into atoms values (7012865, 7012864, '#value', 1);                               -- 0x6B0201

insert into features values (7013120, 'CancelJob', null, 'enum', 7013121);             -- 0x6B0300
insert into atoms values (7013121, 7013120, 'False', 1);                               -- 0x6B0301
insert into atoms values (7013122, 7013120, 'True', 1);                                -- 0x6B0302
