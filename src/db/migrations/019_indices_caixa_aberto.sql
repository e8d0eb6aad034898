-- The open till's receivables, named by the till position and the withdrawals' cheques: a shop
-- database made before them gets them here. Running it again changes nothing, also once the open
-- till's index carries the tender (ix_cxencerrado_moeda, which takes this one's place). Written
-- without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_cxencerrado ON contasreceber (cxencerrado)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber'
             AND INDEX_NAME IN ('ix_cxencerrado', 'ix_cxencerrado_moeda'));
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_codfilial_cxencerrado ON contasreceber (codfilial, cxencerrado)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_codfilial_cxencerrado');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
