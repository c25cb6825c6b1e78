-- The features only the image-quality settings dialog sets: saving the settings as a new profile
-- and its name, and whether automatic trapping was set for the model rather than by the user.
-- Ids 0xD80000 and up.

insert into features values (14155776, 'SaveSettings', null, 'enum', 14155777); -- 0xD80000
insert into atoms values (14155777, 14155776, 'False', 1); -- 0xD80001
insert into atoms values (14155778, 14155776, 'True', 1); -- 0xD80002

insert into features values (14156032, 'ImageQualityName', null, 'string', ''); -- 0xD80100
insert into atoms values (14156033, 14156032, '#value', 1); -- 0xD80101

insert into features values (14156288, 'AutoTrappingSetForCvNModel', null, 'enum', 14156289); -- 0xD80200
insert into atoms values (14156289, 14156288, 'False', 1); -- 0xD80201
insert into atoms values (14156290, 14156288, 'True', 1); -- 0xD80202
