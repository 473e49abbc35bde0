-- Reference host database. Statements end with ";" at the end of a line;
-- lines starting with "--" are comments. Loaded by `schedule-host init-db`.

CREATE TABLE `zg_rc` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `职工编号` VARCHAR(20) NOT NULL DEFAULT '',
  `日志日期` VARCHAR(20) NOT NULL DEFAULT '',
  `开始时间` VARCHAR(10) NOT NULL DEFAULT '',
  `结束时间` VARCHAR(10) NOT NULL DEFAULT '',
  `事务类型` VARCHAR(4) NOT NULL DEFAULT '0',
  `日志标题` VARCHAR(100) NOT NULL DEFAULT '',
  `日志内容` TEXT,
  `是否提醒` VARCHAR(4) NOT NULL DEFAULT '假',
  `是否关注` VARCHAR(4) NOT NULL DEFAULT '假',
  `查看密码` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  -- The day of the date, week and month views (`日志日期` compared whole).
  KEY `idx_staff_date` (`职工编号`, `日志日期`),
  -- The followed entries of a month: `日志日期` like '%年月%' is checked inside
  -- the index over the user's followed rows only.
  KEY `idx_staff_followed_date` (`职工编号`, `是否关注`, `日志日期`),
  -- The reminder check of a day, likewise over the rows that want a reminder.
  KEY `idx_staff_remind_date` (`职工编号`, `是否提醒`, `日志日期`),
  -- The query list's pages of one user's entries in `id` order, and their count.
  KEY `idx_staff_id` (`职工编号`, `id`),
  -- The exact search: its three "owner and column = text" alternatives become
  -- one union of index lookups only when the title and the content lead an
  -- index of their own (under a staff number first, the server reads all of
  -- the user's rows). The date's alternative takes idx_staff_date. The first
  -- 20 characters tell a user's entries apart well enough; the server checks
  -- the rest, and the two indexes stay a quarter of the table's size.
  KEY `idx_title_staff` (`日志标题`(20), `职工编号`),
  KEY `idx_content_staff` (`日志内容`(20), `职工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE `personnel_file` (
  `员工编号` VARCHAR(20) NOT NULL,
  `姓名` VARCHAR(40) NOT NULL DEFAULT '',
  `部门` VARCHAR(40) NOT NULL DEFAULT '',
  PRIMARY KEY (`员工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- Permission codes per staff member and menu, comma separated ("01,03,04,05").
CREATE TABLE `host_permission` (
  `职工编号` VARCHAR(20) NOT NULL,
  `菜单编号` VARCHAR(20) NOT NULL,
  `权限` VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`职工编号`, `菜单编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE `host_config` (
  `模块编号` VARCHAR(20) NOT NULL,
  `配置项` VARCHAR(60) NOT NULL,
  `配置值` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`模块编号`, `配置项`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE `host_menu` (
  `菜单编号` VARCHAR(20) NOT NULL,
  `副标题` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`菜单编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE `host_title` (
  `id` INT NOT NULL,
  `主标题` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- Written through the host's own second connection, so a rollback on the
-- caller's connection never takes a log record with it.
CREATE TABLE `host_operation_log` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `记录时间` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `职工编号` VARCHAR(20) NOT NULL DEFAULT '',
  `模块编号` VARCHAR(20) NOT NULL DEFAULT '',
  `操作代码` VARCHAR(10) NOT NULL DEFAULT '',
  `日志内容` MEDIUMTEXT,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- Filter schemes: `条件` is a boolean expression over the columns of zg_rc,
-- empty for "no condition". Scheme numbers are unique across owners.
CREATE TABLE `host_filter_scheme` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `所有者` VARCHAR(20) NOT NULL,
  `职工编号` VARCHAR(20) NOT NULL,
  `方案编号` VARCHAR(30) NOT NULL,
  `方案名称` VARCHAR(60) NOT NULL DEFAULT '',
  `条件` TEXT,
  `是否默认` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_scheme_number` (`方案编号`),
  KEY `idx_owner_staff` (`所有者`, `职工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE `host_notification` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `发送时间` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `发送人` VARCHAR(20) NOT NULL DEFAULT '',
  `接收人` VARCHAR(20) NOT NULL DEFAULT '',
  `标题` VARCHAR(200) NOT NULL DEFAULT '',
  `内容` TEXT,
  `模块编号` VARCHAR(20) NOT NULL DEFAULT '',
  `菜单编号` VARCHAR(20) NOT NULL DEFAULT '',
  `日程id` INT NOT NULL DEFAULT 0,
  `回答` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- Calendar feed subscriptions, one per staff member: only the SHA-256 of the
-- token (hex) is kept, so the table never holds what a client sends. A request
-- finds its token by that digest through the primary key.
CREATE TABLE `host_feed_token` (
  `职工编号` VARCHAR(20) NOT NULL,
  `令牌散列` CHAR(64) NOT NULL,
  `创建时间` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (`令牌散列`),
  UNIQUE KEY `uk_feed_token_staff` (`职工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- Versions the host declares for its components (checked against a module's
-- requirement list).
CREATE TABLE `host_component` (
  `文件名` VARCHAR(60) NOT NULL,
  `版本` VARCHAR(30) NOT NULL,
  PRIMARY KEY (`文件名`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

INSERT INTO `host_component` (`文件名`, `版本`) VALUES
  ('skinkit.dll', '2.0.00.06.1201'),
  ('hostbase.dll', '2.0.00.06.1201'),
  ('filterkit.dll', '2.0.00.06.1201'),
  ('multitool.dll', '2.0.00.06.1201'),
  ('hostshared.dll', '2.0.00.06.1201'),
  ('msgnotify.dll', '2.0.00.06.1201'),
  ('docmanage.dll', '2.0.00.06.1130'),
  ('docinvoke.dll', '2.0.00.06.1130'),
  ('filexfer.dll', '2.0.00.06.1127'),
  ('helpview.dll', '2.0.00.06.1201'),
  ('aboutbox.dll', '2.0.00.06.1201');

INSERT INTO `host_title` (`id`, `主标题`) VALUES (1, '协同办公平台');

INSERT INTO `host_menu` (`菜单编号`, `副标题`) VALUES ('008', '日程安排');
