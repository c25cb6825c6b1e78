-- What a template applied at print time leaves alone: the print-time choice itself.

insert into annotations values (12976384, 'notemplate', '');
