-- Restoring all defaults and the configuration archives of the Others tab: the settings the
-- restore writes beyond the generic reset, the features the generic reset restores ("restore"),
-- a watermark the customisation locks ("lock") and a setting a profile never carries
-- ("noprofile"). Ids 0x760000 and up.
insert into features values (7733504, 'DisplayingDriverUI', null, 'enum', 7733505); -- 0x760100
insert into atoms values (7733505, 7733504, 'False', 1); -- 0x760101
insert into atoms values (7733506, 7733504, 'True', 1); -- 0x760102

insert into features values (7733760, 'AutoTrapping', null, 'enum', 7733761); -- 0x760200
insert into atoms values (7733761, 7733760, 'False', 1); -- 0x760201
insert into atoms values (7733762, 7733760, 'True', 1); -- 0x760202

insert into features values (7734016, 'InserterUnitPaperSize', null, 'string', 'A4'); -- 0x760300
insert into atoms values (7734017, 7734016, '#value', 1); -- 0x760301

insert into features values (7734272, 'WatermarkSel', null, 'string', 'None'); -- 0x760400
insert into atoms values (7734273, 7734272, '#value', 1); -- 0x760401

insert into annotations values (7734272, 'lock', '');
insert into annotations values ((select id from features where name = 'PastrelID'), 'noprofile', '');
insert into annotations select id, 'restore', 'others' from features
    where name in ('TonerSave', 'NoPrintBlankPages', 'IncludeUserdata', 'LetterHeadPrintMode', 'EnhanceLetterhead',
                   'DuplexAdjustment', 'JobRetentionPeriod', 'DefMenuSettings', 'IDPrintEnable', 'IDPrintPosition',
                   'IDPrintFont', 'IDPrintFontColour', 'IDPrintFontSize', 'WatermarkSel');
