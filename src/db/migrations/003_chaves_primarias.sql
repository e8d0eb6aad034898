-- Every table gets a primary key, as a cluster of servers replicates rows by key. The tables
-- without one get an INVISIBLE surrogate, so the other programs' SELECT * and INSERT without a
-- column list see them as before. Running it again changes nothing.

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE paramgerais ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'paramgerais' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE cadparametros ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadparametros' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE cadtabcliitens ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadtabcliitens' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE precoqtde ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'precoqtde' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE itensinventario ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'itensinventario' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE ruptura ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'ruptura' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE liberacoes ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'liberacoes' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE pedidoaux ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidoaux' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE trocaitens ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'trocaitens' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE pedidousadoitens ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedidousadoitens' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE cademail ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cademail' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE potuacao ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'potuacao' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;

SET @pk = (SELECT IF(COUNT(*) = 0,
             'ALTER TABLE potuacaoextr ADD COLUMN idlinha BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (idlinha)', 'DO 0')
           FROM information_schema.TABLE_CONSTRAINTS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'potuacaoextr' AND CONSTRAINT_TYPE = 'PRIMARY KEY');
PREPARE cria FROM @pk;
EXECUTE cria;
DEALLOCATE PREPARE cria;
