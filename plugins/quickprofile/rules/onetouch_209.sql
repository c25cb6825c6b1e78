-- The one-touch tab's copies override for templates and the mark of a template applied at print
-- time. Ids 0xD10000 and up.

insert into features values (13697280, 'ChkNumberOfCopies', null, 'enum', 13697281);     -- 0xD10100
insert into atoms values (13697281, 13697280, 'False', 1);                               -- 0xD10101
insert into atoms values (13697282, 13697280, 'True', 1);                                -- 0xD10102

insert into features values (13697536, 'ChkNumberOfCopiestemp', null, 'enum', 13697537); -- 0xD10200
insert into atoms values (13697537, 13697536, 'False', 1);                               -- 0xD10201
insert into atoms values (13697538, 13697536, 'True', 1);                                -- 0xD10202

insert into features values (13697792, 'templateNumberOfCopies', null, 'string', '1');   -- 0xD10300
insert into atoms values (13697793, 13697792, '#value', 1);                              -- 0xD10301

insert into features values (13698048, 'templateNumberOfCopiestemp', null, 'string', '1'); -- 0xD10400
insert into atoms values (13698049, 13698048, '#value', 1);                                 -- 0xD10401

insert into features values (13698304, 'templateProfileClicked', null, 'enum', 13698305); -- 0xD10500
insert into atoms values (13698305, 13698304, 'False', 1);                                -- 0xD10501
insert into atoms values (13698306, 13698304, 'True', 1);                                 -- 0xD10502
