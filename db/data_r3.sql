-- Postponed operations, OIL documents and purse charges for the postponed operations, OIL and
-- charges to cards reports.

-- OIL documents: fuel limit orders on cards, with a state (0 formed, 1 sent, 2 realized, 3
-- deleted), the ordered limit (NULL: none) and a deadline.
CREATE TABLE oil_doc (
    id INTEGER PRIMARY KEY,
    card_id INTEGER NOT NULL REFERENCES card (id),
    service_id INTEGER NOT NULL REFERENCES service (id),
    date_oil DATE NOT NULL,
    state INTEGER NOT NULL,
    limit_oil NUMBER,
    begin_period DATE,
    end_period DATE,
    end_deadline DATE,
    operation_date DATE
);

INSERT INTO oil_doc (id, card_id, service_id, date_oil, state, limit_oil, begin_period, end_period, end_deadline,
                     operation_date) VALUES
    (1, 1001, 2, demo_date('+5 days', '+10 hours'), 2, 300, demo_date('+5 days'), demo_date('+1 months', '+5 days'), demo_date('+1 months'), demo_date('+6 days', '+9 hours')),
    (2, 1001, 3, demo_date('+1 months', '+2 days'), 0, 120.5, demo_date('+1 months'), demo_date('+2 months'), demo_date('+1 months', '+10 days'), NULL),
    (3, 1002, 2, demo_date('+2 months', '+7 days'), 1, NULL, demo_date('+2 months'), demo_date('+3 months'), demo_date('+8 months'), demo_date('+2 months', '+8 days', '+11 hours')),
    (4, 1005, 5, demo_date('+3 months', '+1 days'), 3, 500, demo_date('+3 months'), demo_date('+4 months'), demo_date('+4 months'), demo_date('+3 months', '+3 days')),
    (5, 1006, 5, demo_date('+4 months', '+4 days'), 0, 250, demo_date('+4 months'), demo_date('+5 months'), demo_date('+9 months'), NULL),
    (6, 1014, 3, demo_date('+2 months', '+3 days'), 2, 80, demo_date('+2 months'), demo_date('+3 months'), demo_date('+3 months'), demo_date('+2 months', '+4 days')),
    (7, 1002, 1, demo_date('+3 months', '+9 days'), 1, 5000, demo_date('+3 months'), demo_date('+4 months'), demo_date('+9 months'), demo_date('+3 months', '+10 days'));

-- More postponed operations: a returned refill, a partly realized one of another card, an
-- overdue formed write-off and one with no initial sum.
INSERT INTO postponed_op (id, card_id, create_time, state, initial_summ, service_count, begin_period,
                          end_period, end_deadline, service_id, operation_date, operation_id) VALUES
    (101, 1002, demo_date('+1 months', '+8 days', '+14 hours'), 3, 2500, 2500, demo_date('+1 months', '+8 days'), demo_date('+2 months'), demo_date('+2 months'), 2, demo_date('+1 months', '+20 days'), 51),
    (102, 1002, demo_date('+2 months', '+4 days', '+11 hours'), 2, 800, 320, demo_date('+2 months'), demo_date('+3 months'), demo_date('+3 months'), 2, demo_date('+2 months', '+9 days'), 52),
    (103, 1001, demo_date('+3 months', '+6 days', '+8 hours'), 0, 0, -75, demo_date('+3 months'), demo_date('+4 months'), demo_date('+3 months', '+15 days'), 3, NULL, 60),
    (104, 1006, demo_date('+2 months', '+2 days', '+9 hours'), 1, 1500, 1500, demo_date('+2 months'), demo_date('+3 months'), demo_date('+12 months'), 1, NULL, 50);
