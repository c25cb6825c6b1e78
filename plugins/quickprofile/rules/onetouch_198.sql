-- The one-touch plug-in's print-time switch: "True" asks for the template choice before a job
-- prints. Ids 0xC60000 and up.

insert into features values (12976384, 'OneTouchShowDlg', null, 'enum', 12976385); -- 0xC60100
insert into atoms values (12976385, 12976384, 'False', 1);                          -- 0xC60101
insert into atoms values (12976386, 12976384, 'True', 1);                           -- 0xC60102
