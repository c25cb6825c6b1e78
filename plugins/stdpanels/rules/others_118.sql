-- Restoring all defaults and the configuration archives of the Others tab: the settings the
-- restore writes beyond the generic reset (the Basic rules declare the inserter paper and the
-- locked watermark), the features the generic reset restores ("restore") and a setting a
-- profile never carries ("noprofile"). Ids 0x760000 and up.
insert into features values (7733504, 'DisplayingDriverUI', null, 'enum', 7733505); -- 0x760100
insert into atoms values (7733505, 7733504, 'False', 1); -- 0x760101
insert into atoms values (7733506, 7733504, 'True', 1); -- 0x760102

insert into features values (7733760, 'AutoTrapping', null, 'enum', 7733761); -- 0x760200
insert into atoms values (7733761, 7733760, 'False', 1); -- 0x760201
insert into atoms values (7733762, 7733760, 'True', 1); -- 0x760202

insert into annotations values ((select id from features where name = 'PastrelID'), 'noprofile', '');
insert into annotations select id, 'restore', 'others' from features
    where name in ('TonerSave', 'NoPrintBlankPages', 'IncludeUserdata', 'LetterHeadPrintMode', 'EnhanceLetterhead',
                   'DuplexAdjustment', 'JobRetentionPeriod', 'DefMenuSettings', 'IDPrintEnable', 'IDPrintPosition',
                   'IDPrintFont', 'IDPrintFontColour', 'IDPrintFontSize');
