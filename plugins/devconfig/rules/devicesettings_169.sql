-- The account settings and LDAP server dialogs: the user and domain names, the flag that a
-- deleted server was the one in use, the features the Others and Basic tabs declare as well
-- (with their ids, so that either package may be loaded alone), and the features each dialog
-- brings into line when it opens (annotated "dependency" with the dialog's id). Ids 0xA90000
-- and up.

insert into features values (11075840, 'UserName', null, 'string', ''); -- 0XA90100
insert into atoms values (11075841, 11075840, '#value', 1); -- 0XA90101

insert into features values (11076096, 'DomainName', null, 'string', ''); -- 0XA90200
insert into atoms values (11076097, 11076096, '#value', 1); -- 0XA90201

insert into features values (11076352, 'LDAPUpdated', null, 'enum', 11076353); -- 0XA90300
insert into atoms values (11076353, 11076352, 'False', 1); -- 0XA90301
insert into atoms values (11076354, 11076352, 'True', 1); -- 0XA90302

-- Declared by the Others and Basic tabs as well.
insert into features values (7540480, 'LDAP', null, 'string', ''); -- 0x730F00
insert into atoms values (7540481, 7540480, '#value', 1); -- 0x730F01
insert into features values (7012608, 'PrintJob', null, 'enum', 7012609); -- 0x6B0100
insert into atoms values (7012609, 7012608, 'Normal', 1); -- 0x6B0101
insert into features values (10420480, 'MultiPrintJobType', null, 'enum', 10420481); -- 0x9F0100
insert into atoms values (10420481, 10420480, 'SchedulePrint', 1); -- 0x9F0101

insert into annotations values ((select id from features where name = 'UseUserAuthentication'), 'dependency', 'dlg_accountsettings');
insert into annotations values ((select id from features where name = 'UserAuthenticationType'), 'dependency', 'dlg_accountsettings');
insert into annotations values ((select id from features where name = 'PrivatePrintRestriction'), 'dependency', 'dlg_accountsettings');
insert into annotations values ((select id from features where name = 'HoldPrintRestriction'), 'dependency', 'dlg_accountsettings');
insert into annotations values ((select id from features where name = 'EnforceLDAPServer'), 'dependency', 'dlg_ldapserversettings');
