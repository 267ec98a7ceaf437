"""The scratch tree the checks' own tests break: the named sources and the
data folder of the repository, copied afresh for each case."""
import os
import shutil


def fresh_tree(repo, root, sources):
    shutil.rmtree(root, ignore_errors=True)
    for source in sources:
        os.makedirs(os.path.join(root, os.path.dirname(source)), exist_ok=True)
        shutil.copy(os.path.join(repo, source), os.path.join(root, source))
    shutil.copytree(os.path.join(repo, 'data'), os.path.join(root, 'data'))
