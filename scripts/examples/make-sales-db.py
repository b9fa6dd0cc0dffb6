#!/usr/bin/env python3
"""Makes sales.db, the sample database that sales.orn is bound to.

    scripts/examples/make-sales-db.py [PATH]   (default: sales.db beside this file)
"""
import os
import sqlite3
import sys

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "sales.db")
if os.path.exists(path):
    os.remove(path)
db = sqlite3.connect(path)
db.executescript("""
CREATE TABLE Company (Name TEXT, City TEXT);
INSERT INTO Company VALUES ('Plinth Trading', 'Hangzhou');
CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Region TEXT, Item TEXT, Qty INTEGER, Amount REAL, Note TEXT);
""")
orders = [
    ("East", "Paper", 40, 120.0, None),
    ("East", "Ink", 5, 87.5, "urgent"),
    ("North", "Paper", 12, 36.0, None),
    ("North", "Stapler", 3, 44.85, None),
    ("North", "Ink", 9, 157.5, "late"),
    ("South", "Folder", 100, 95.0, None),
    ("South", "Paper", 25, 75.0, None),
    ("West", "Pen", 60, 48.0, None),
]
db.executemany("INSERT INTO Orders (Region, Item, Qty, Amount, Note) VALUES (?, ?, ?, ?, ?)", orders)
db.commit()
db.close()
