"""tools/unity-batches: sources that could change what another means never
share a batch; sources that cannot, do."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "unity-batches")
_loader = importlib.machinery.SourceFileLoader("unity_batches", TOOL)
_spec = importlib.util.spec_from_loader("unity_batches", _loader)
ub = importlib.util.module_from_spec(_spec)
_loader.exec_module(ub)

HEADER = """\
#pragma once
namespace cells {
int value(int);
enum Align { kLeft, kRight };
}
namespace other {
int value(double);
}
"""

# (case, first source, second source, may share a batch)
CASES = [
    ("anonymous helpers of one name",
     "namespace { int helper(int x) { return x; } }\nint a() { return helper(1); }\n",
     "namespace { double helper(double x) { return x; } }\ndouble b() { return helper(2.0); }\n",
     False),
    ("a static the later source calls by its name",
     "static int scale() { return 2; }\nint a() { return scale(); }\n",
     "int scale(long);\nint b() { return scale(3L); }\n",
     False),
    ("a constant at file scope",
     "const int kLimit = 5;\nint a() { return kLimit; }\n",
     "int b(int kLimit) { return kLimit; }\n",
     False),
    ("a type of the file",
     "namespace { struct Row { int v; }; }\nint a() { return Row{1}.v; }\n",
     "struct Row;\nint b(Row *);\n",
     False),
    ("a macro left defined",
     "#define LIMIT 5\nint a() { return LIMIT; }\n",
     "int b() { int LIMIT = 1; return LIMIT; }\n",
     False),
    ("a macro undefined again",
     "#define LIMIT 5\nint a() { return LIMIT; }\n#undef LIMIT\n",
     "int b() { int LIMIT = 1; return LIMIT; }\n",
     True),
    ("a using-directive the later source lacks",
     '#include "cells.h"\nusing namespace cells;\nint a() { return value(1); }\n',
     '#include "cells.h"\nint value(long);\nint b() { return value(2L); }\n',
     False),
    ("a using-directive of a namespace included inside it",
     'namespace recs {\n#include "recs.inc"\n}\nusing namespace recs;\nint a() { return Rec{}.v; }\n',
     "struct Rec { int v; };\nint b() { return Rec{}.v; }\n",
     False),
    ("the same using-directive in both",
     '#include "cells.h"\nusing namespace cells;\nint a() { return value(1); }\n',
     '#include "cells.h"\nusing namespace cells;\nint b() { return value(2) + kLeft; }\n',
     True),
    ("the same using-declaration in both",
     '#include "cells.h"\nusing cells::value;\nint a() { return value(1); }\n',
     '#include "cells.h"\nusing cells::value;\nint b() { return value(2); }\n',
     True),
    ("using-declarations of one name for two entities",
     '#include "cells.h"\nusing cells::value;\nint a() { return value(1); }\n',
     '#include "cells.h"\nusing other::value;\nint b() { return value(2.0); }\n',
     False),
    ("a later name the earlier source uses",
     '#include "api.h"\nint use() { return shared(1); }\n',
     '#include "api.h"\nnamespace { int shared(long v) { return int(v); } }\nint b() { return shared(1L); }\n',
     True),
    ("a name reached only as a member",
     '#include "w.h"\nnamespace { int text(int v) { return v; } }\nint a() { return text(1); }\n',
     '#include "w.h"\nint b(const W &w, const W *p) { return w.text() + p->text(); }\n',
     True),
    ("a helper declared by the source's own header",
     '#include "api.h"\nint shared(int x) { return x; }\n',
     '#include "api.h"\nint b() { return shared(1); }\n',
     True),
    ("a header only the earlier source includes outbids the later one's static",
     '#include "pick.h"\nint useA() { return pick(0); }\n',
     "static int pick(double) { return 2; }\nint useB() { return pick(1); }\n",
     False),
    ("a header only the earlier source includes, with a namespaced function",
     '#include "cells.h"\nint a() { return cells::value(1); }\n',
     "namespace cells { static int value(long) { return 2; } }\nint b() { return cells::value(1L); }\n",
     False),
    ("a header both sources include",
     '#include "pick.h"\nint useA() { return pick(0); }\n',
     '#include "pick.h"\nint useB() { return pick(1); }\n',
     True),
    ("a test macro at file scope",
     'namespace { int one() { return 1; } }\nTEST(Suite, One) { one(); }\n',
     'namespace { int two() { return 2; } }\nTEST(Suite, Two) { two(); }\n',
     True),
]


class UnityBatches(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.write("cells.h", HEADER)
        self.write("recs.inc", "struct Rec { int v = 0; };\n")
        self.write("api.h", "#pragma once\nint shared(int);\n")
        self.write("w.h", "#pragma once\nstruct W { int text() const; };\n")
        self.write("pick.h", "#pragma once\nstatic inline int pick(int) { return 1; }\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w") as f:
            f.write(textwrap.dedent(text))
        return path

    def assign(self, sources, size=8):
        req = self.write("request.txt", "".join("t\tk\t%s\td\n" % s for s in sources))
        out = os.path.join(self.dir, "groups.txt")
        self.assertEqual(ub.assign(req, out, size), 0)
        with open(out) as f:
            rows = [line.rstrip("\n").split("\t") for line in f]
        return out, {src: group for _, src, group in rows}

    def test_pairs(self):
        for case, first, second, together in CASES:
            with self.subTest(case):
                a = self.write("a.cpp", first)
                b = self.write("b.cpp", second)
                _, groups = self.assign([a, b])
                self.assertEqual(groups[a] == groups[b], together)

    def test_unrelated_sources_fill_batches_of_the_given_size(self):
        srcs = [self.write("s%d.cpp" % i, "namespace { int f%d() { return %d; } }\n" % (i, i))
                for i in range(5)]
        _, groups = self.assign(srcs, size=2)
        sizes = sorted(list(groups.values()).count(g) for g in set(groups.values()))
        self.assertEqual(sizes, [1, 2, 2])
        # A source that clashes with one of a batch goes to another.
        clash = self.write("z.cpp", "namespace { int f0() { return 9; } }\n")
        _, groups = self.assign(srcs + [clash], size=0)
        self.assertNotEqual(groups[clash], groups[srcs[0]])
        self.assertEqual(len({groups[s] for s in srcs}), 1)

    def test_a_source_two_targets_of_a_folder_compile_stays_alone(self):
        a = self.write("a.cpp", "namespace { int one() { return 1; } }\n")
        b = self.write("b.cpp", "namespace { int two() { return 2; } }\n")
        c = self.write("c.cpp", "namespace { int three() { return 3; } }\n")
        req = self.write("request.txt", "t1\tk\t%s\td\nt1\tk\t%s\td\nt2\tk\t%s\td\nt2\tk\t%s\td\n" % (a, b, b, c))
        out = os.path.join(self.dir, "groups.txt")
        ub.assign(req, out, 8)
        with open(out) as f:
            rows = [line.rstrip("\n").split("\t") for line in f]
        groups = {(t, src): g for t, src, g in rows}
        self.assertEqual(groups[("t1", b)], groups[("t2", b)])
        self.assertNotIn(groups[("t1", b)], (groups[("t1", a)], groups[("t2", c)]))

    def test_check_finds_a_batch_an_edit_broke_and_asks_for_new_batches(self):
        a = self.write("a.cpp", "namespace { int one() { return 1; } }\n")
        b = self.write("b.cpp", "namespace { int two() { return 2; } }\n")
        groups, assigned = self.assign([a, b])
        self.assertEqual(assigned[a], assigned[b])
        stamp = self.write("regroup.stamp", "")
        os.utime(stamp, (1, 1))
        self.assertEqual(ub.check(groups, stamp), 0)
        self.assertEqual(os.stat(stamp).st_mtime, 1)
        self.write("b.cpp", "namespace { int one(long) { return 2; } }\nint b() { return one(1L); }\n")
        stderr, sys.stderr = sys.stderr, open(os.devnull, "w")
        try:
            self.assertEqual(ub.check(groups, stamp), 1)
        finally:
            sys.stderr.close()
            sys.stderr = stderr
        self.assertGreater(os.stat(stamp).st_mtime, 1)


if __name__ == "__main__":
    unittest.main()
