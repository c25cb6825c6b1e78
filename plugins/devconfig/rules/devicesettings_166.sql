-- The customisation dialog's features: the output PDL and its options, which its PDL restore puts
-- back to the device defaults (annotated "restore_dev" = "customise_pdl"), and the user-interface
-- language. Ids 0xA60000 and up.

insert into features values (10879232, 'OutputPDL', null, 'enum', 10879233); -- 0XA60100
insert into atoms values (10879233, 10879232, 'PCLXL', 1); -- 0XA60101
insert into atoms values (10879234, 10879232, 'PS', 1); -- 0XA60102
insert into atoms values (10879235, 10879232, 'XPS', 1); -- 0XA60103
insert into atoms values (10879236, 10879232, 'PDF', 1); -- 0XA60104

insert into features values (10879488, 'OutputFormat', null, 'enum', 10879489); -- 0XA60200
insert into atoms values (10879489, 10879488, 'Normal', 1); -- 0XA60201
insert into atoms values (10879490, 10879488, 'Compact', 1); -- 0XA60202

insert into features values (10879744, 'PrintErrorInfo', null, 'enum', 10879745); -- 0XA60300
insert into atoms values (10879745, 10879744, 'False', 1); -- 0XA60301
insert into atoms values (10879746, 10879744, 'True', 1); -- 0XA60302

insert into features values (10880000, 'CompressBitmap', null, 'enum', 10880001); -- 0XA60400
insert into atoms values (10880001, 10880000, 'True', 1); -- 0XA60401
insert into atoms values (10880002, 10880000, 'False', 1); -- 0XA60402

insert into features values (10880256, 'BoldValue', null, 'float', '0.5'); -- 0XA60500
insert into atoms values (10880257, 10880256, '#value', 1); -- 0XA60501

insert into features values (10880512, 'Localisation', null, 'string', 'Auto'); -- 0XA60600
insert into atoms values (10880513, 10880512, '#value', 1); -- 0XA60601

insert into annotations values ((select id from features where name = 'OutputPDL'), 'restore_dev', 'customise_pdl');
insert into annotations values ((select id from features where name = 'OutputFormat'), 'restore_dev', 'customise_pdl');
insert into annotations values ((select id from features where name = 'PrintErrorInfo'), 'restore_dev', 'customise_pdl');
insert into annotations values ((select id from features where name = 'CompressBitmap'), 'restore_dev', 'customise_pdl');
insert into annotations values ((select id from features where name = 'JPEGCompression'), 'restore_dev', 'customise_pdl');
insert into annotations values ((select id from features where name = 'BoldValue'), 'restore_dev', 'customise_pdl');
