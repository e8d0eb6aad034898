-- The sales charts (by tender at billing, and the day by day projection) add up a period's
-- receivables by billing day: a year is a fifth of a ledger of years, spread over every page of
-- it, so the index carries the tender, the account and the value they add up and they read its
-- range alone. It starts as the billing day's index it takes the place of did. Running it again
-- changes nothing. Written without IF NOT EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0,
                     'CREATE INDEX ix_dtfaturamento_moedaorig_codconta_vlliq ON contasreceber (dtfaturamento, moedaorig, codconta, vlliq)',
                     'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber'
             AND INDEX_NAME = 'ix_dtfaturamento_moedaorig_codconta_vlliq');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_dtfaturamento ON contasreceber')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_dtfaturamento');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
