-- Sample package "iqmono": the model description the image-quality page reads, of a monochrome
-- model ("MonochromeModel" True, family Ferrow, PostScript), every value free.
insert into metadata values ('version', '1.0');

insert into features values (2162944, 'MonochromeModel', null, 'string', 'True'); -- 0x210100
insert into atoms values (2162945, 2162944, '#value', 1);
insert into features values (2163200, 'ModelSelection', null, 'string', 'Ferrow'); -- 0x210200
insert into atoms values (2163201, 2163200, '#value', 1);
insert into features values (2163456, 'OutputPDL', null, 'string', 'PS'); -- 0x210300
insert into atoms values (2163457, 2163456, '#value', 1);
insert into features values (2163712, 'GalwynModel', null, 'string', 'False'); -- 0x210400
insert into atoms values (2163713, 2163712, '#value', 1);
