"""The scratch tree the checks' own tests break: the named sources and the
data folder of the repository, copied afresh for each case."""
import os
import shutil
import subprocess
import sys
import tempfile


def fresh_tree(repo, root, sources):
    shutil.rmtree(root, ignore_errors=True)
    for source in sources:
        os.makedirs(os.path.join(root, os.path.dirname(source)), exist_ok=True)
        shutil.copy(os.path.join(repo, source), os.path.join(root, source))
    shutil.copytree(os.path.join(repo, 'data'), os.path.join(root, 'data'))


def run_fault_cases(check, repo, sources, cases, arguments=lambda expected: []):
    """Runs the check once per case on a fresh scratch tree. A case is (what,
    edit of the tree's root, text the check must print); the case 'nothing'
    must pass, every other one must fail. Prints the tally; returns the exit code."""
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for what, edit, expected in cases:
            root = os.path.join(scratch, 'root')
            fresh_tree(repo, root, sources)
            edit(root)
            result = subprocess.run([sys.executable, check, root] + arguments(expected),
                                    capture_output=True, text=True)
            output = result.stdout + result.stderr
            want = 0 if what == 'nothing' else 1
            if result.returncode != want or expected not in output:
                failures += 1
                print(f'FAIL: {what}: exit {result.returncode} (want {want}), no "{expected}" in:\n{output}')
            else:
                print(f'ok: {what}')
    print(f'{len(cases) - failures} passed, {failures} failed')
    return 1 if failures else 0
