-- The metadata of every rule file of the package; the plug-ins' own scripts follow it. The
-- files have the current schema (sdk/properties/RuleFileSchema.sql): the engine reads the
-- options' initial enabled flags, the fixers' priorities and the aliases of version 1.7 and up.
insert into metadata values ('version', '1.8');
