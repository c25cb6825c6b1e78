-- Plug-in "order": rows whose order decides what a transition does and logs. Input finds two
-- atoms of Mode ('#value' sorts before 'b'); Mode updates atoms of every other feature; setters
-- of Count are ordered by value (5 before 'A' before 'Z'); Tray's fixers tie on priority;
-- Tray resolves by option text ('C' before 'a' before 'b'); conditions are reached more than
-- once through shared atoms; aliases come both from updated atoms and from features sharing one.
insert into features values (201, 'Mode', null, 'enum', 2011);
insert into features values (202, 'Tray', null, 'enum', 2021);
insert into features values (203, 'Count', null, 'int', 3);
insert into features values (204, 'Follow', null, 'enum', 2041);

insert into atoms values (2011, 201, 'b', 1);        -- 0x7DB
insert into atoms values (2012, 201, 'a', 1);        -- 0x7DC
insert into atoms values (2013, 201, '#value', 1);   -- 0x7DD
insert into atoms values (2021, 202, 'b', 1);        -- 0x7E5
insert into atoms values (2022, 202, 'a', 1);        -- 0x7E6
insert into atoms values (2023, 202, 'C', 1);        -- 0x7E7
insert into atoms values (2031, 203, '#value', 1);   -- 0x7EF
insert into atoms values (2041, 204, 'x', 1);        -- 0x7F9
insert into atoms values (2042, 204, 'y', 1);        -- 0x7FA

insert into updates values (201, 2042);
insert into updates values (201, 2031);
insert into updates values (201, 2022);
insert into updates values (201, 2021);
insert into updates values (201, 2023);
insert into updates values (203, 2042);
insert into updates values (202, 2041);
insert into updates values (204, 2022);

-- Tray's b and a are off while Mode is a; C never is.
insert into expressions values (2021, x'000007DC');
insert into expressions values (2022, x'000007DC');
insert into expressions values (2023, x'FFFFFFFF');

insert into fixers values (202, 2022, 1, x'00000001');
insert into fixers values (202, 2021, 1, x'00000001');

insert into setters values (2031, x'000007DC', 'Z');
insert into setters values (2031, x'000007DC', 'A');
insert into setters values (2031, x'000007DC', 5);

-- Count == 5, and Mode == 'a'.
insert into conditions values (5001, 203, x'1100000005');
insert into conditions values (5002, 201, x'310000000161');

-- Follow is x while Mode is a and y while Mode is b.
insert into alias values (2041, x'000007DC');
insert into alias values (2042, x'000007DB');
