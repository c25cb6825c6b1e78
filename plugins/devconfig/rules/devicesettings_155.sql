-- The eco printing answer of the print-time proposal, read by the tandem-print stage.
insert into features values (10158336, 'EcoPrinter', null, 'string', ''); -- 0X9B0100
insert into atoms values (10158337, 10158336, '#value', 1); -- 0X9B0101

insert into features values (10158592, 'DoEcoPrinting', null, 'enum', 10158593); -- 0X9B0200
insert into atoms values (10158593, 10158592, 'False', 1); -- 0X9B0201
insert into atoms values (10158594, 10158592, 'True', 1); -- 0X9B0202
