-- The payables register searching a supplier's or an employee's name: led by the names found, each
-- one's open payables are read from its index alone, rather than every payable of each fetched to
-- look at its payment date. The paid payables' sums by account of a period (expenses by account,
-- the company's result) are summed from the payment date's index without fetching a row. Each
-- index starts as the one it takes the place of did. Running it again changes nothing. Written
-- without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codfornec_dtpagamento ON contaspagar (codfornec, dtpagamento)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_codfornec_dtpagamento');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_codfornec ON contaspagar')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_codfornec');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_codfunc_dtpagamento ON contaspagar (codfunc, dtpagamento)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_codfunc_dtpagamento');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_codfunc ON contaspagar')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_codfunc');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_dtpagamento_codconta_vlpago ON contaspagar (dtpagamento, codconta, vlpago)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_dtpagamento_codconta_vlpago');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_dtpagamento ON contaspagar')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contaspagar' AND INDEX_NAME = 'ix_dtpagamento');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
