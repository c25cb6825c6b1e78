-- The common left box: the job types beyond the print-time prompt's, the gate of the
-- "Anywhere" type, the profile switch it turns off, the overlay request and name, and the
-- confirmed-dialog flag. Ids 0xA00000 and up; "OverlayImageName" keeps the ids the Others tab
-- gives it, so that either file declares the same feature.
insert into atoms values (10486017, 7012608, 'Anywhere', 1); -- 0xA00101
insert into atoms values (10486018, 7012608, 'Multiple', 1); -- 0xA00102
insert into atoms values (10486019, 7012608, 'Stowage', 1); -- 0xA00103
insert into atoms values (10486020, 7012608, 'Overlay', 1); -- 0xA00104

insert into features values (10486272, 'EnableAnywhereJobSupport', null, 'enum', 10486273); -- 0xA00200
insert into atoms values (10486273, 10486272, 'False', 1); -- 0xA00201
insert into atoms values (10486274, 10486272, 'True', 1); -- 0xA00202
insert into features values (10486528, 'ShowAdvancedProfile', null, 'enum', 10486529); -- 0xA00300
insert into atoms values (10486529, 10486528, 'True', 1); -- 0xA00301
insert into atoms values (10486530, 10486528, 'False', 1); -- 0xA00302
insert into features values (10486784, 'OverlayImageCreate', null, 'enum', 10486785); -- 0xA00400
insert into atoms values (10486785, 10486784, 'Off', 1); -- 0xA00401
insert into atoms values (10486786, 10486784, 'On', 1); -- 0xA00402
insert into features values (10487040, 'SubDialogOpened', null, 'enum', 10487041); -- 0xA00500
insert into atoms values (10487041, 10487040, 'false', 1); -- 0xA00501
insert into atoms values (10487042, 10487040, 'true', 1); -- 0xA00502
insert into features values (10355968, 'OverlayImageName', null, 'string', ''); -- 0x9E0500
insert into atoms values (10355969, 10355968, '#value', 1); -- 0x9E0501
