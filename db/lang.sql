-- The translation dictionary of the user interface (LANG_PACK): the Russian phrases of the
-- programs' forms, their translations per language, and the translators' register of programs
-- (dpr) and forms (dfm) whose phrases were collected.
-- Languages are numbered as the resource library numbers them: 25 Russian, 9 English. The
-- operator's languages are employee.apl_lang_id (application texts) and rep_lang_id (reports).

CREATE TABLE dpr (
    id_dpr INTEGER PRIMARY KEY,
    name VARCHAR2(255) NOT NULL UNIQUE COLLATE NOCASE
);

CREATE TABLE dfm (
    id_dfm INTEGER PRIMARY KEY,
    fk_dpr INTEGER NOT NULL REFERENCES dpr (id_dpr),
    name VARCHAR2(255) NOT NULL COLLATE NOCASE,
    is_translit INTEGER NOT NULL DEFAULT 0,
    UNIQUE (fk_dpr, name)
);

-- One row per Russian phrase, compared exactly.
CREATE TABLE lang_phrase (
    id_phrase INTEGER PRIMARY KEY,
    phrase VARCHAR2(4000) NOT NULL UNIQUE,
    note VARCHAR2(4000)
);

-- The forms a phrase was collected from.
CREATE TABLE lang_phrase_dfm (
    fk_phrase INTEGER NOT NULL REFERENCES lang_phrase (id_phrase),
    fk_dfm INTEGER NOT NULL REFERENCES dfm (id_dfm),
    PRIMARY KEY (fk_phrase, fk_dfm)
);

CREATE TABLE lang_translation (
    fk_phrase INTEGER NOT NULL REFERENCES lang_phrase (id_phrase),
    lang_id INTEGER NOT NULL,
    translation VARCHAR2(4000) NOT NULL,
    PRIMARY KEY (fk_phrase, lang_id)
);

-- Texts shown as they are in every language (names of products and the like).
CREATE TABLE lang_keep_text (
    phrase VARCHAR2(4000) PRIMARY KEY
);

-- English wordings of the design texts of the base forms. Resource texts need no rows here: the
-- language module falls back on their built-in English wording.
INSERT INTO lang_phrase (id_phrase, phrase) VALUES
    (1, 'Закрыть'),
    (2, 'Применить'),
    (3, 'Отменить'),
    (4, 'Искать'),
    (5, 'Сортировать'),
    (6, 'Отчет'),
    (7, 'Фильтровать'),
    (8, 'На первую запись'),
    (9, 'На предыдущую запись'),
    (10, 'На следующую запись'),
    (11, 'На последнюю запись'),
    (12, 'Обновить данные'),
    (13, 'Выделить все'),
    (14, 'Выбрать все записи'),
    (15, 'Обратить выделение'),
    (16, 'Снять выделение'),
    (17, 'Клиенты'),
    (18, 'Наименование'),
    (19, 'Период'),
    (20, 'Отчеты'),
    (21, 'Параметры отчетов'),
    (22, 'Выделенные'),
    (23, 'Невыделенные'),
    (24, 'Все'),
    (25, 'В отчет'),
    (26, 'Отправить');

INSERT INTO lang_translation (fk_phrase, lang_id, translation) VALUES
    (1, 9, 'Close'),
    (2, 9, 'Apply'),
    (3, 9, 'Cancel'),
    (4, 9, 'Find'),
    (5, 9, 'Sort'),
    (6, 9, 'Report'),
    (7, 9, 'Filter'),
    (8, 9, 'First record'),
    (9, 9, 'Previous record'),
    (10, 9, 'Next record'),
    (11, 9, 'Last record'),
    (12, 9, 'Refresh data'),
    (13, 9, 'Select all'),
    (14, 9, 'Select all records'),
    (15, 9, 'Invert selection'),
    (16, 9, 'Clear selection'),
    (17, 9, 'Clients'),
    (18, 9, 'Name'),
    (19, 9, 'Period'),
    (20, 9, 'Reports'),
    (21, 9, 'Report parameters'),
    (22, 9, 'Selected'),
    (23, 9, 'Not selected'),
    (24, 9, 'All'),
    (25, 9, 'Into the report'),
    (26, 9, 'Send');

INSERT INTO lang_keep_text (phrase) VALUES
    ('Corvane');
