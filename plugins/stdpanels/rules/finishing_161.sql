-- The Finishing tab's restore: its layout and output ("Nin1" is declared with the Basic tab's
-- zoom, basic_109.sql; "CopyHandling" and "Finisher" with the document-filing settings,
-- others_159.sql).
insert into annotations values (7146752, 'restore', 'finishing'); -- Nin1
insert into annotations values (10425600, 'restore', 'finishing'); -- CopyHandling
insert into annotations values (10425344, 'restore', 'finishing'); -- Finisher
