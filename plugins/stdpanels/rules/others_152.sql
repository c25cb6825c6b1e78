-- The SNMP settings the Others tab's SNMP settings dialog reads and sets: the version, the
-- community, the SNMPv3 mode, user file and credentials, and the two protocols. None is kept in
-- the DEVMODE. Ids 0x980000 and up.

insert into features values (9961728, 'SNMPVersion', null, 'enum', 9961729); -- 0x980100
insert into atoms values (9961729, 9961728, 'rbV1V2', 1); -- 0x980101
insert into atoms values (9961730, 9961728, 'rbV3', 1); -- 0x980102

insert into features values (9961984, 'V3Selection', null, 'enum', 9961985); -- 0x980200
insert into atoms values (9961985, 9961984, 'rbUserIDFiles', 1); -- 0x980201
insert into atoms values (9961986, 9961984, 'rbUserNamePassword', 1); -- 0x980202

insert into features values (9962240, 'SNMPCommunityName', null, 'string', ''); -- 0x980300
insert into atoms values (9962241, 9962240, '#value', 1); -- 0x980301

insert into features values (9962496, 'SNMPUserIDFile', null, 'string', ''); -- 0x980400
insert into atoms values (9962497, 9962496, '#value', 1); -- 0x980401

insert into features values (9962752, 'SNMPUserName', null, 'string', ''); -- 0x980500
insert into atoms values (9962753, 9962752, '#value', 1); -- 0x980501

insert into features values (9963008, 'SNMPAuthPassword', null, 'string', ''); -- 0x980600
insert into atoms values (9963009, 9963008, '#value', 1); -- 0x980601

insert into features values (9963264, 'SNMPPrivPassword', null, 'string', ''); -- 0x980700
insert into atoms values (9963265, 9963264, '#value', 1); -- 0x980701

insert into features values (9963520, 'AuthProtocol', null, 'enum', 9963521); -- 0x980800
insert into atoms values (9963521, 9963520, 'MD5', 1); -- 0x980801
insert into atoms values (9963522, 9963520, 'SHA', 1); -- 0x980802

insert into features values (9963776, 'PrivacyProtocol', null, 'enum', 9963777); -- 0x980900
insert into atoms values (9963777, 9963776, 'None', 1); -- 0x980901
insert into atoms values (9963778, 9963776, 'CBC-DES', 1); -- 0x980902
insert into atoms values (9963779, 9963776, 'CFB-AES-128', 1); -- 0x980903
