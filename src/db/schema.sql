-- Taliscar database schema (MariaDB 10.11 / MySQL 5.7+), InnoDB, utf8mb4.
SET NAMES utf8mb4;
