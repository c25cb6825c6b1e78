-- The image settings of the Others tab that the image-quality profiles and the monochrome
-- image-quality page set are kept in the job's DEVMODE with the image-quality package's.
insert into annotations values (7733760, 'devmode', 'imagequality'); -- AutoTrapping
insert into annotations values (10424832, 'devmode', 'imagequality'); -- Resolution
